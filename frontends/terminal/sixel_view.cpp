// Patches over the changed rows of cell tiles, each placed at its cell.
#include "frontends/terminal/sixel_view.h"

#include <vector>

#include "frontends/terminal/probe.h"
#include "frontends/terminal/sixel_encoder.h"

namespace frontends::terminal {

std::string SixelView::frame(const platform::IndexedImage& image, bool full) {
  std::vector<picture::PixelRect> patches{{0, 0, image.width, image.height}};
  if (!full && !picture::needs_full_frame(shown_, image)) {
    const int cell_w = placement_.cell_width * placement_.scale_down;
    const int cell_h = placement_.cell_height * placement_.scale_down;
    patches = picture::join_rows(picture::changed_tiles(shown_, image, 8 * cell_w, 4 * cell_h));
  }
  shown_ = image;
  std::string out;
  for (const picture::PixelRect& patch : patches) out += patch_at_cell(image, patch);
  return out;
}

std::string SixelView::patch_at_cell(const platform::IndexedImage& image,
                                     const picture::PixelRect& patch) const {
  const int row = patch.y / (placement_.cell_height * placement_.scale_down);
  const int col = patch.x / (placement_.cell_width * placement_.scale_down);
  return cursor_to(row, col) +
         passthrough(encode_sixel(image, patch, placement_.scale_down), in_tmux_);
}

}  // namespace frontends::terminal
