// One chafa canvas a call, of the cells asked for, read back cell by cell.
#include "frontends/terminal/chafa_cells.h"

#include <chafa.h>

namespace frontends::terminal {
namespace {

class ChafaCells : public ArtCells {
 public:
  ChafaCells() {
    // The batches are small: chafa's worker threads would cost more than they save.
    chafa_set_n_threads(1);
    config_ = chafa_canvas_config_new();
    chafa_canvas_config_set_pixel_mode(config_, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_cell_geometry(config_, kArtSamples, kArtSamples);
    // Exact colours: the terminal's own 16-colour palette would turn brown into yellow.
    chafa_canvas_config_set_canvas_mode(config_, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_dither_mode(config_, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config_, FALSE);
    // Each cell is worked out once a run (quadrant_cells.h): the most careful choice costs
    // nothing that shows.
    chafa_canvas_config_set_work_factor(config_, 1.0F);
    symbols_ = chafa_symbol_map_new();
    // Sextants would be finer, but many terminal fonts draw them blurred.
    chafa_symbol_map_add_by_tags(
        symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                               CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID));
    chafa_canvas_config_set_symbol_map(config_, symbols_);
  }
  ~ChafaCells() override {
    chafa_symbol_map_unref(symbols_);
    chafa_canvas_config_unref(config_);
  }
  ChafaCells(const ChafaCells&) = delete;
  ChafaCells& operator=(const ChafaCells&) = delete;

  void cells(std::span<const std::uint8_t> rgba, int cols, int rows,
             std::span<ArtCell> out) override {
    const int width = cols * kArtSamples;
    chafa_canvas_config_set_geometry(config_, cols, rows);
    ChafaCanvas* canvas = chafa_canvas_new(config_);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width,
                                 rows * kArtSamples, width * 4);
    std::size_t at = 0;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col, ++at) {
        gint fg = 0, bg = 0;
        chafa_canvas_get_colors_at(canvas, col, row, &fg, &bg);
        out[at] = {chafa_canvas_get_char_at(canvas, col, row),
                   static_cast<std::uint32_t>(fg) & 0xFFFFFF,
                   static_cast<std::uint32_t>(bg) & 0xFFFFFF};
      }
    }
    chafa_canvas_unref(canvas);
  }

 private:
  ChafaCanvasConfig* config_ = nullptr;
  ChafaSymbolMap* symbols_ = nullptr;
};

}  // namespace

std::unique_ptr<ArtCells> make_chafa_cells(std::string*) { return std::make_unique<ChafaCells>(); }

}  // namespace frontends::terminal
