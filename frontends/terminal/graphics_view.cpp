// The choice of graphics protocol and the picture's size in the terminal; each view has a file of
// its own.
#include "frontends/terminal/graphics_view.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "frontends/picture/placement.h"
#include "frontends/terminal/blocks_view.h"
#include "frontends/terminal/kitty_view.h"
#include "frontends/terminal/sixel_view.h"
#include "platform/display.h"

namespace frontends::terminal {

std::string cursor_to(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H';
}

const char* graphics_name(GraphicsKind kind) {
  switch (kind) {
    case GraphicsKind::kitty:
      return "kitty";
    case GraphicsKind::sixel:
      return "sixel";
    case GraphicsKind::blocks:
      break;
  }
  return "blocks";
}

namespace {

// Why `kind` cannot be shown; empty when it can.
std::string why_not_shown(GraphicsKind kind, const Capabilities& caps, bool in_tmux) {
  if (kind == GraphicsKind::blocks) return {};
  if (!caps.answered) return "the terminal answered none of the queries within a second";
  if (kind == GraphicsKind::kitty && !caps.kitty_graphics) {
    return in_tmux ? "the terminal outside tmux did not answer the kitty graphics query (tmux "
                     "passes it on only with allow-passthrough on)"
                   : "the terminal did not answer the kitty graphics query";
  }
  if (kind == GraphicsKind::sixel && !caps.sixel) {
    return in_tmux ? "tmux does not draw sixel images itself (its device attributes do not list "
                     "sixel)"
                   : "the terminal does not list sixel in its device attributes";
  }
  return {};
}

}  // namespace

std::string graphics_refusal(GraphicsKind kind, const Capabilities& caps, bool in_tmux) {
  const std::string why = why_not_shown(kind, caps, in_tmux);
  if (why.empty()) return {};
  std::string ways;
  for (GraphicsKind k : {GraphicsKind::kitty, GraphicsKind::sixel, GraphicsKind::blocks}) {
    if (why_not_shown(k, caps, in_tmux).empty()) ways += std::string(graphics_name(k)) + ", ";
  }
  ways.replace(ways.size() - 2, 2, " or auto");
  return std::string("--graphics ") + graphics_name(kind) + ": " + why + "; use --graphics " + ways;
}

GraphicsKind best_graphics(const Capabilities& caps) {
  if (caps.kitty_graphics) return GraphicsKind::kitty;
  if (caps.sixel) return GraphicsKind::sixel;
  return GraphicsKind::blocks;
}

TtySize usable_size(const TtySize& size) {
  TtySize s = size;
  s.cols = std::clamp(s.cols, 1, kMaxPaneCells);
  s.rows = std::clamp(s.rows, 1, kMaxPaneCells);
  s.width_px = std::clamp(s.width_px, 0, kMaxPaneCells * kMaxCellPixels);
  s.height_px = std::clamp(s.height_px, 0, kMaxPaneCells * kMaxCellPixels);
  return s;
}

void cell_size(const Capabilities& caps, const TtySize& size, bool in_tmux, int* width,
               int* height) {
  const TtySize s = usable_size(size);
  if (caps.cell_width > 0 && caps.cell_height > 0) {
    *width = caps.cell_width;
    *height = caps.cell_height;
  } else if (!in_tmux && s.width_px >= s.cols && s.height_px >= s.rows) {
    *width = std::min(kMaxCellPixels, s.width_px / s.cols);
    *height = std::min(kMaxCellPixels, s.height_px / s.rows);
  } else {
    *width = 8;
    *height = 16;
  }
}

namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;

// The pane's pixels each way; at most kMaxPaneCells cells of kMaxCellPixels, so an int holds them.
struct PanePixels {
  int width, height;
};

PanePixels pane_pixels(const TtySize& s, const PanePlacement& p, int rows) {
  return {static_cast<int>(std::int64_t{s.cols} * p.cell_width),
          static_cast<int>(std::int64_t{rows} * p.cell_height)};
}

// Kitty pictures are sent at most 4 times their size: 2560 x 1920 pixels.
constexpr int kMaxKittyScale = 4;

int cells_for(int pixels, int cell) { return (pixels + cell - 1) / cell; }

// Sixel pictures are sent at most this many times their size, as kitty's.
constexpr int kMaxSixelScale = kMaxKittyScale;

void place_sixel(const Capabilities& caps, const TtySize& s, PanePlacement& p) {
  const int free_rows = std::max(1, s.rows - 1);
  PanePixels room = pane_pixels(s, p, free_rows);
  if (caps.sixel_width > 0 && caps.sixel_height > 0) {
    room.width = std::min(room.width, caps.sixel_width);
    room.height = std::min(room.height, caps.sixel_height);
  }
  p.scale_up = std::clamp(std::min(room.width / kWidth, room.height / kHeight), 1, kMaxSixelScale);
  while ((kWidth / p.scale_down > room.width || kHeight / p.scale_down > room.height) &&
         p.scale_down < 8)
    ++p.scale_down;
  const int width = (kWidth * p.scale_up + p.scale_down - 1) / p.scale_down;
  const int height = (kHeight * p.scale_up + p.scale_down - 1) / p.scale_down;
  p.cols = cells_for(width, p.cell_width);
  p.rows = cells_for(height, p.cell_height);
  const PanePixels pane = pane_pixels(s, p, s.rows);
  p.col = std::clamp((pane.width - width) / 2 / p.cell_width, 0, std::max(0, s.cols - p.cols));
  p.row =
      std::clamp((pane.height - height) / 2 / p.cell_height, 0, std::max(0, free_rows - p.rows));
}

// The largest box of cells with the screen's shape within the pane and most_cols x most_rows.
void fit_cells(const TtySize& s, int most_cols, int most_rows, PanePlacement& p) {
  const PanePixels room = pane_pixels(s, p, s.rows);
  const double scale = std::min({static_cast<double>(room.width) / kWidth,
                                 static_cast<double>(room.height) / kHeight,
                                 static_cast<double>(most_cols) * p.cell_width / kWidth,
                                 static_cast<double>(most_rows) * p.cell_height / kHeight});
  p.cols =
      std::clamp(static_cast<int>(kWidth * scale / p.cell_width), 1, std::min(s.cols, most_cols));
  p.rows =
      std::clamp(static_cast<int>(kHeight * scale / p.cell_height), 1, std::min(s.rows, most_rows));
}

void place_kitty(const TtySize& s, PanePlacement& p) {
  const PanePixels room = pane_pixels(s, p, s.rows);
  if (room.width < kWidth || room.height < kHeight) {
    fit_cells(s, s.cols, s.rows, p);
    return;
  }
  // Beyond the largest scale sent, centred in the part of the pane that scale fills.
  const int w = std::min(room.width, kWidth * kMaxKittyScale);
  const int h = std::min(room.height, kHeight * kMaxKittyScale);
  picture::Placement whole = picture::place_picture(w, h, kWidth, kHeight);
  whole.x += (room.width - w) / 2;
  whole.y += (room.height - h) / 2;
  p.scale_up = whole.scale;
  p.col = whole.x / p.cell_width;
  p.row = whole.y / p.cell_height;
  p.x_offset = whole.x % p.cell_width;
  p.y_offset = whole.y % p.cell_height;
  p.cols = cells_for(whole.x + kWidth * whole.scale, p.cell_width) - p.col;
  p.rows = cells_for(whole.y + kHeight * whole.scale, p.cell_height) - p.row;
}

void place_art(const TtySize& s, PanePlacement& p) {
  fit_cells(s, kMaxArtCols, kMaxArtRows, p);
  p.col = (s.cols - p.cols) / 2;
  p.row = (s.rows - p.rows) / 2;
}

}  // namespace

PanePlacement placement(GraphicsKind kind, const Capabilities& caps, const TtySize& size,
                        bool in_tmux) {
  const TtySize s = usable_size(size);
  PanePlacement p;
  // tmux's pane pixels have the shape of the cells outside, not always their size: character
  // art needs only the shape.
  cell_size(caps, s, in_tmux && kind != GraphicsKind::blocks, &p.cell_width, &p.cell_height);
  switch (kind) {
    case GraphicsKind::sixel:
      place_sixel(caps, s, p);
      break;
    case GraphicsKind::kitty:
      place_kitty(s, p);
      break;
    case GraphicsKind::blocks:
      place_art(s, p);
      break;
  }
  return p;
}

std::unique_ptr<GraphicsView> make_graphics_view(GraphicsKind kind, const Capabilities& caps,
                                                 const TtySize& size, bool in_tmux,
                                                 const ArtSettings& art) {
  const PanePlacement p = placement(kind, caps, size, in_tmux);
  switch (kind) {
    case GraphicsKind::kitty:
      return std::make_unique<KittyView>(p, in_tmux);
    case GraphicsKind::sixel:
      // Inside tmux, to tmux itself: only a tmux that draws sixel knows where the picture is.
      return std::make_unique<SixelView>(p);
    case GraphicsKind::blocks:
      break;
  }
  return std::make_unique<BlocksView>(p, art);
}

}  // namespace frontends::terminal
