// Mode 12h as sixel images at the placement's scale: the changed tiles of about 8 x 4 cells (a
// whole number of cells in the terminal), those side by side in a row joined, each sent as a
// sixel patch at its cell; the whole picture when the palette changed or the terminal shows
// nothing of it. On a typical run this takes less than half the bytes of one patch over the
// bounding box of the changes, which spans the two ends of a figure.
#ifndef FRONTENDS_TERMINAL_SIXEL_VIEW_H_
#define FRONTENDS_TERMINAL_SIXEL_VIEW_H_

#include <string>

#include "frontends/picture/damage.h"
#include "frontends/terminal/graphics_view.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

class SixelView : public GraphicsView {
 public:
  explicit SixelView(const PanePlacement& placement);

  std::string frame(const platform::IndexedImage& image, bool full) override;

 private:
  // `patch` starts at a cell's corner, as a sixel image starts at the cursor's cell.
  std::string patch_at_cell(const platform::IndexedImage& image,
                            const picture::PixelRect& patch) const;

  PanePlacement placement_;
  int tile_width_;  // in the screen's pixels
  int tile_height_;
  platform::IndexedImage shown_;
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_SIXEL_VIEW_H_
