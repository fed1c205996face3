// libchafa's canvas, read back cell by cell, and the terminal bytes for the cells that changed.
#include "frontends/terminal/blocks_view.h"

#include <chafa.h>

#include <optional>

#include "frontends/terminal/utf8.h"

namespace terminal {
namespace {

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

}  // namespace

struct BlocksView::Chafa {
  ChafaCanvasConfig* config = nullptr;
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvas* canvas = nullptr;
  ~Chafa() {
    if (canvas != nullptr) chafa_canvas_unref(canvas);
    if (symbols != nullptr) chafa_symbol_map_unref(symbols);
    if (config != nullptr) chafa_canvas_config_unref(config);
  }
};

BlocksView::BlocksView(const Placement& placement)
    : chafa_(std::make_unique<Chafa>()), placement_(placement) {
  Chafa& c = *chafa_;
  c.config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(c.config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_geometry(c.config, placement.cols, placement.rows);
  chafa_canvas_config_set_cell_geometry(c.config, placement.cell_width, placement.cell_height);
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
  c.canvas = chafa_canvas_new(c.config);
}

BlocksView::~BlocksView() = default;

std::string BlocksView::frame(const platform::IndexedImage& image, bool full) {
  rgba_.resize(image.pixels.size() * 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const platform::Rgb8 c = image.palette[image.pixels[i]];
    rgba_[4 * i] = c.r;
    rgba_[4 * i + 1] = c.g;
    rgba_[4 * i + 2] = c.b;
    rgba_[4 * i + 3] = 0xFF;
  }
  chafa_canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(),
                               image.width, image.height, image.width * 4);
  const auto cells = static_cast<std::size_t>(placement_.cols * placement_.rows);
  if (full || shown_.size() != cells) shown_.assign(cells, ArtCell{0, 0xFFFFFFFF, 0xFFFFFFFF});
  std::string out = "\x1b[?2026h";
  std::optional<std::uint32_t> fg, bg;  // the SGR state, once set in this frame
  for (int row = 0; row < placement_.rows; ++row) {
    bool in_run = false;
    for (int col = 0; col < placement_.cols; ++col) {
      ArtCell cell;
      cell.ch = chafa_canvas_get_char_at(chafa_->canvas, col, row);
      gint f = 0, b = 0;
      chafa_canvas_get_colors_at(chafa_->canvas, col, row, &f, &b);
      cell.fg = static_cast<std::uint32_t>(f) & 0xFFFFFF;
      cell.bg = static_cast<std::uint32_t>(b) & 0xFFFFFF;
      ArtCell& shown = shown_[static_cast<std::size_t>(row * placement_.cols + col)];
      if (shown == cell) {
        in_run = false;
        continue;
      }
      if (!in_run) {
        out += "\x1b[" + std::to_string(placement_.row + row + 1) + ';' +
               std::to_string(placement_.col + col + 1) + 'H';
        in_run = true;
      }
      if (fg != cell.fg) append_colour(out, "38", cell.fg);
      if (bg != cell.bg) append_colour(out, "48", cell.bg);
      fg = cell.fg;
      bg = cell.bg;
      append_utf8(out, cell.ch < 0x20 ? U' ' : cell.ch);
      shown = cell;
    }
  }
  out += "\x1b[0m\x1b[?2026l";
  return out;
}

}  // namespace terminal
