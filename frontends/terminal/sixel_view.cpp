// Patches over the changed rows of cell tiles, each placed at its cell.
#include "frontends/terminal/sixel_view.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "frontends/terminal/sixel_encoder.h"

namespace frontends::terminal {
namespace {

// A tile's size in the screen's pixels, `cells` cells of `cell` terminal pixels or a little more:
// its edges fall on cells' edges at `scale`.
int tile_size(int cells, int cell, const SixelScale& scale) {
  if (scale.up == 1) return cells * cell * scale.down;
  // `unit` screen pixels cover a whole number of cells.
  const int unit = cell / std::gcd(cell, scale.up);
  const int units = std::max(1, (cells * cell + unit * scale.up - 1) / (unit * scale.up));
  return units * unit;
}

SixelScale sixel_scale(const PanePlacement& p) { return {std::max(1, p.scale_up), p.scale_down}; }

}  // namespace

SixelView::SixelView(const PanePlacement& placement)
    : placement_(placement),
      tile_width_(tile_size(8, placement.cell_width, sixel_scale(placement))),
      tile_height_(tile_size(4, placement.cell_height, sixel_scale(placement))) {}

std::string SixelView::frame(const platform::IndexedImage& image, bool full) {
  std::vector<picture::PixelRect> patches{{0, 0, image.width, image.height}};
  if (!full && !picture::needs_full_frame(shown_, image)) {
    patches = picture::join_rows(picture::changed_tiles(shown_, image, tile_width_, tile_height_));
  }
  shown_ = image;
  std::string out;
  for (const picture::PixelRect& patch : patches) out += patch_at_cell(image, patch);
  return out;
}

std::string SixelView::patch_at_cell(const platform::IndexedImage& image,
                                     const picture::PixelRect& patch) const {
  const SixelScale scale = sixel_scale(placement_);
  const int row = placement_.row + patch.y * scale.up / scale.down / placement_.cell_height;
  const int col = placement_.col + patch.x * scale.up / scale.down / placement_.cell_width;
  return cursor_to(row, col) + encode_sixel(image, patch, scale);
}

}  // namespace frontends::terminal
