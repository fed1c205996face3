// The changed cells' region worked out band by band; the terminal bytes for the cells that
// changed.
#include "frontends/terminal/blocks_view.h"

#include <algorithm>
#include <optional>

#include "frontends/keyboard/utf8.h"
#include "frontends/picture/damage.h"
#include "platform/display.h"
#include "platform/host.h"

namespace frontends::terminal {
namespace {

constexpr int kSamples = kArtSamples;
// Cell rows worked out at once: chafa's memory stays small at any pane size.
constexpr int kBandRows = 4;

void append_colour(std::string& out, const char* which, std::uint32_t c) {
  out += "\x1b[";
  out += which;
  out += ";2;";
  out += std::to_string((c >> 16) & 0xFF);
  out += ';';
  out += std::to_string((c >> 8) & 0xFF);
  out += ';';
  out += std::to_string(c & 0xFF);
  out += 'm';
}

// `cells` cells of kSamples samples over `pixels` pixels: each sample at least one pixel wide,
// the samples tiling the pixels when there are fewer samples than pixels.
ArtSpans spans(int cells, int pixels) {
  const auto samples = static_cast<std::int64_t>(cells) * kSamples;
  ArtSpans s;
  for (std::int64_t i = 0; i < samples; ++i) {
    const auto from = static_cast<int>(i * pixels / samples);
    s.from.push_back(from);
    s.to.push_back(std::max(from + 1, static_cast<int>((i + 1) * pixels / samples)));
  }
  return s;
}

// The first cell whose samples reach pixel `p`, and the cell after the last one.
int first_cell(const ArtSpans& s, int p) {
  const auto it = std::upper_bound(s.to.begin(), s.to.end(), p);
  return static_cast<int>(it - s.to.begin()) / kSamples;
}
int end_cell(const ArtSpans& s, int p) {
  const auto it = std::lower_bound(s.from.begin(), s.from.end(), p);
  return (static_cast<int>(it - s.from.begin()) + kSamples - 1) / kSamples;
}

}  // namespace

BlocksView::BlocksView(const PanePlacement& placement, ArtCellsMaker make_cells)
    : make_cells_(make_cells),
      placement_(placement),
      x_spans_(spans(placement.cols, platform::kScreenWidth)),
      y_spans_(spans(placement.rows, platform::kScreenHeight)) {}

BlocksView::CellRect BlocksView::changed_cells(const platform::IndexedImage& image,
                                               bool full) const {
  const CellRect all{0, 0, placement_.cols, placement_.rows};
  if (full || picture::needs_full_frame(shown_image_, image)) return all;
  const std::optional<picture::PixelRect> box = picture::changed_bounds(shown_image_, image);
  if (!box) return {0, 0, 0, 0};
  const int col = first_cell(x_spans_, box->x), row = first_cell(y_spans_, box->y);
  return {col, row, end_cell(x_spans_, box->x + box->width) - col,
          end_cell(y_spans_, box->y + box->height) - row};
}

std::string BlocksView::frame(const platform::IndexedImage& image, bool full) {
  if (!cells_ && cells_error_.empty()) cells_ = make_cells_(&cells_error_);
  if (!cells_) throw platform::HostStop{1, "rings: cannot draw character art: " + cells_error_};
  const auto cells =
      static_cast<std::size_t>(placement_.cols) * static_cast<std::size_t>(placement_.rows);
  if (full || shown_.size() != cells) {
    shown_.assign(cells, ArtCell{0, 0xFFFFFFFF, 0xFFFFFFFF});
    full = true;
  }
  const CellRect region = changed_cells(image, full);
  shown_image_ = image;
  if (region.cols <= 0 || region.rows <= 0) return {};
  std::string out = "\x1b[?2026h";
  for (int row = region.row; row < region.row + region.rows; row += kBandRows) {
    draw_band(image,
              {region.col, row, region.cols, std::min(kBandRows, region.row + region.rows - row)},
              out);
  }
  out += "\x1b[0m\x1b[?2026l";
  return out;
}

void BlocksView::draw_band(const platform::IndexedImage& image, const CellRect& band,
                           std::string& out) {
  // The band's samples: each the average colour of the screen pixels it covers.
  const int width = band.cols * kSamples, height = band.rows * kSamples;
  rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* sample = rgba_.data();
  for (int sy = 0; sy < height; ++sy) {
    const auto y = static_cast<std::size_t>(band.row * kSamples + sy);
    for (int sx = 0; sx < width; ++sx) {
      const auto x = static_cast<std::size_t>(band.col * kSamples + sx);
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int py = y_spans_.from[y]; py < y_spans_.to[y]; ++py) {
        const std::uint8_t* p = image.pixels.data() + static_cast<std::size_t>(py) *
                                                          static_cast<std::size_t>(image.width);
        for (int px = x_spans_.from[x]; px < x_spans_.to[x]; ++px, ++n) {
          const platform::Rgb8 c = image.palette[p[px]];
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      *sample++ = static_cast<std::uint8_t>(r / n);
      *sample++ = static_cast<std::uint8_t>(g / n);
      *sample++ = static_cast<std::uint8_t>(b / n);
      *sample++ = 0xFF;
    }
  }
  band_.resize(static_cast<std::size_t>(band.cols) * static_cast<std::size_t>(band.rows));
  cells_->cells(rgba_, band.cols, band.rows, band_);
  std::optional<std::uint32_t> fg, bg;  // the SGR state, once set in this band
  for (int row = 0; row < band.rows; ++row) {
    bool in_run = false;
    for (int col = 0; col < band.cols; ++col) {
      const ArtCell& cell =
          band_[static_cast<std::size_t>(row) * static_cast<std::size_t>(band.cols) +
                static_cast<std::size_t>(col)];
      const std::size_t at =
          static_cast<std::size_t>(band.row + row) * static_cast<std::size_t>(placement_.cols) +
          static_cast<std::size_t>(band.col + col);
      ArtCell& shown = shown_[at];
      if (shown == cell) {
        in_run = false;
        continue;
      }
      if (!in_run) {
        out += cursor_to(placement_.row + band.row + row, placement_.col + band.col + col);
        in_run = true;
      }
      if (fg != cell.fg) append_colour(out, "38", cell.fg);
      if (bg != cell.bg) append_colour(out, "48", cell.bg);
      fg = cell.fg;
      bg = cell.bg;
      keyboard::append_utf8(out, cell.ch < 0x20 ? U' ' : cell.ch);
      shown = cell;
    }
  }
}

}  // namespace frontends::terminal
