// libchafa on the changed cells' region, band by band, read back cell by cell; the terminal
// bytes for the cells that changed.
#include "frontends/terminal/blocks_view.h"

#include <chafa.h>

#include <algorithm>
#include <optional>

#include "frontends/keyboard/utf8.h"
#include "frontends/picture/damage.h"
#include "platform/display.h"

namespace frontends::terminal {
namespace {

// chafa works out a cell from 8 x 8 samples.
constexpr int kSamples = 8;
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

struct BlocksView::Chafa {
  ChafaCanvasConfig* config = nullptr;
  ChafaSymbolMap* symbols = nullptr;
  ~Chafa() {
    if (symbols != nullptr) chafa_symbol_map_unref(symbols);
    if (config != nullptr) chafa_canvas_config_unref(config);
  }
};

BlocksView::BlocksView(const PanePlacement& placement)
    : chafa_(std::make_unique<Chafa>()),
      placement_(placement),
      x_spans_(spans(placement.cols, platform::kScreenWidth)),
      y_spans_(spans(placement.rows, platform::kScreenHeight)) {
  // The bands are small: chafa's worker threads would cost more than they save.
  chafa_set_n_threads(1);
  Chafa& c = *chafa_;
  c.config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(c.config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_cell_geometry(c.config, kSamples, kSamples);
  // Exact colours: the terminal's own 16-colour palette would turn brown into yellow.
  chafa_canvas_config_set_canvas_mode(c.config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(c.config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(c.config, FALSE);
  c.symbols = chafa_symbol_map_new();
  // Sextants would be finer, but many terminal fonts draw them blurred.
  chafa_symbol_map_add_by_tags(
      c.symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                              CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID));
  chafa_canvas_config_set_symbol_map(c.config, c.symbols);
}

BlocksView::~BlocksView() = default;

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
  chafa_canvas_config_set_geometry(chafa_->config, band.cols, band.rows);
  ChafaCanvas* canvas = chafa_canvas_new(chafa_->config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), width, height,
                               width * 4);
  std::optional<std::uint32_t> fg, bg;  // the SGR state, once set in this band
  for (int row = 0; row < band.rows; ++row) {
    bool in_run = false;
    for (int col = 0; col < band.cols; ++col) {
      ArtCell cell;
      cell.ch = chafa_canvas_get_char_at(canvas, col, row);
      gint f = 0, b = 0;
      chafa_canvas_get_colors_at(canvas, col, row, &f, &b);
      cell.fg = static_cast<std::uint32_t>(f) & 0xFFFFFF;
      cell.bg = static_cast<std::uint32_t>(b) & 0xFFFFFF;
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
  chafa_canvas_unref(canvas);
}

}  // namespace frontends::terminal
