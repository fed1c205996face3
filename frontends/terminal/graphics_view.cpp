// The choice of graphics protocol, the picture's size in the terminal, and the kitty and sixel
// views (the character art view has a file of its own).
#include "frontends/terminal/graphics_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/blocks_view.h"
#include "frontends/terminal/kitty_encoder.h"
#include "frontends/terminal/sixel_encoder.h"
#include "platform/display.h"

namespace terminal {
namespace {

constexpr std::string_view kHome = "\x1b[H";

// The tiles of 32 x 32 pixels that changed, painted into the picture shown; the whole picture
// again (one PNG of about 20 KB) when the tiles would take more bytes than that, when the palette
// changed, or when the terminal shows nothing of it.
class KittyView : public GraphicsView {
 public:
  KittyView(const Placement& p, bool in_tmux) : placement_(p), in_tmux_(in_tmux) {}
  std::string frame(const platform::IndexedImage& image, bool full) override {
    if (!full && !needs_full_frame(shown_, image)) {
      const std::optional<std::string> tiles = tile_updates(image);
      if (tiles) {
        shown_ = image;
        return *tiles;
      }
    }
    shown_ = image;
    std::string out = std::string(kHome) +
                      passthrough(encode_kitty(image, placement_.cols, placement_.rows), in_tmux_);
    full_size_ = out.size();
    return out;
  }
  std::string clear() const override { return passthrough(kitty_delete(), in_tmux_); }

 private:
  static constexpr int kTile = 32;

  // The changed tiles' frame edits; nothing when the whole picture is the better deal.
  std::optional<std::string> tile_updates(const platform::IndexedImage& image) const {
    std::string out;
    for (const PixelRect& tile : changed_tiles(shown_, image, kTile, kTile)) {
      const std::string edit = encode_kitty_tile(image, tile);
      if (edit.empty()) return std::nullopt;
      out += passthrough(edit, in_tmux_);
      if (out.size() >= full_size_) return std::nullopt;
    }
    return out;
  }

  Placement placement_;
  bool in_tmux_;
  platform::IndexedImage shown_;
  std::size_t full_size_ = 0;  // bytes of the last whole picture
};

// The changed tiles of 8 x 4 cells, those side by side in a row joined, each sent as a sixel
// patch at its cell; the whole picture when the palette changed or the terminal shows nothing of
// it. On a typical run this takes less than half the bytes of one patch over the bounding box
// of the changes, which spans the two ends of a figure.
class SixelView : public GraphicsView {
 public:
  SixelView(const Placement& p, bool in_tmux) : placement_(p), in_tmux_(in_tmux) {}
  std::string frame(const platform::IndexedImage& image, bool full) override {
    std::vector<PixelRect> patches{{0, 0, image.width, image.height}};
    if (!full && !needs_full_frame(shown_, image)) {
      const int cell_w = placement_.cell_width * placement_.scale_down;
      const int cell_h = placement_.cell_height * placement_.scale_down;
      patches = join_rows(changed_tiles(shown_, image, 8 * cell_w, 4 * cell_h));
    }
    shown_ = image;
    std::string out;
    for (const PixelRect& patch : patches) out += patch_at_cell(image, patch);
    return out;
  }

 private:
  // `patch` starts at a cell's corner, as a sixel image starts at the cursor's cell.
  std::string patch_at_cell(const platform::IndexedImage& image, const PixelRect& patch) const {
    const int row = patch.y / (placement_.cell_height * placement_.scale_down);
    const int col = patch.x / (placement_.cell_width * placement_.scale_down);
    return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H' +
           passthrough(encode_sixel(image, patch, placement_.scale_down), in_tmux_);
  }

  Placement placement_;
  bool in_tmux_;
  platform::IndexedImage shown_;
};

}  // namespace

std::optional<GraphicsKind> graphics_kind(std::string_view name) {
  if (name == "kitty") return GraphicsKind::kitty;
  if (name == "sixel") return GraphicsKind::sixel;
  if (name == "blocks") return GraphicsKind::blocks;
  return std::nullopt;
}

GraphicsKind best_graphics(const Capabilities& caps) {
  if (caps.kitty_graphics) return GraphicsKind::kitty;
  if (caps.sixel) return GraphicsKind::sixel;
  return GraphicsKind::blocks;
}

void cell_size(const Capabilities& caps, const TtySize& size, bool in_tmux, int* width,
               int* height) {
  if (caps.cell_width > 0 && caps.cell_height > 0) {
    *width = caps.cell_width;
    *height = caps.cell_height;
  } else if (!in_tmux && size.width_px >= size.cols && size.height_px >= size.rows) {
    *width = size.width_px / size.cols;
    *height = size.height_px / size.rows;
  } else {
    *width = 8;
    *height = 16;
  }
}

Placement placement(GraphicsKind kind, const Capabilities& caps, const TtySize& size,
                    bool in_tmux) {
  Placement p;
  cell_size(caps, size, in_tmux, &p.cell_width, &p.cell_height);
  const int w = platform::kScreenWidth, h = platform::kScreenHeight;
  if (kind == GraphicsKind::sixel) {
    int room_w = size.cols * p.cell_width;
    int room_h = std::max(1, size.rows - 1) * p.cell_height;
    if (caps.sixel_width > 0 && caps.sixel_height > 0) {
      room_w = std::min(room_w, caps.sixel_width);
      room_h = std::min(room_h, caps.sixel_height);
    }
    while ((w / p.scale_down > room_w || h / p.scale_down > room_h) && p.scale_down < 8)
      ++p.scale_down;
    p.cols = (w / p.scale_down + p.cell_width - 1) / p.cell_width;
    p.rows = (h / p.scale_down + p.cell_height - 1) / p.cell_height;
    return p;
  }
  // Pixels of the terminal per screen pixel, so that the picture fits both ways.
  const double scale = std::min(static_cast<double>(size.cols * p.cell_width) / w,
                                static_cast<double>(size.rows * p.cell_height) / h);
  p.cols = std::clamp(static_cast<int>(w * scale / p.cell_width), 1, size.cols);
  p.rows = std::clamp(static_cast<int>(h * scale / p.cell_height), 1, size.rows);
  return p;
}

std::unique_ptr<GraphicsView> make_graphics_view(GraphicsKind kind, const Capabilities& caps,
                                                 const TtySize& size, bool in_tmux) {
  const Placement p = placement(kind, caps, size, in_tmux);
  switch (kind) {
    case GraphicsKind::kitty:
      return std::make_unique<KittyView>(p, in_tmux);
    case GraphicsKind::sixel:
      return std::make_unique<SixelView>(p, in_tmux);
    case GraphicsKind::blocks:
      break;
  }
  return std::make_unique<BlocksView>(p);
}

}  // namespace terminal
