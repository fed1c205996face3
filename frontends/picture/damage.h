// What changed in a picture since it was last shown or written: rectangles of its pixels, as one
// bounding box or as the tiles of a fixed grid that hold a changed pixel.
#ifndef FRONTENDS_PICTURE_DAMAGE_H_
#define FRONTENDS_PICTURE_DAMAGE_H_

#include <optional>
#include <vector>

#include "platform/indexed_image.h"

namespace frontends::picture {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Whether `shown` (what the screen or file has) and `now` differ in size or palette, so that no
// part of the picture shown can be kept.
bool needs_full_frame(const platform::IndexedImage& shown, const platform::IndexedImage& now);

// The smallest rectangle holding every pixel that differs; nothing when none does. The palettes
// are not compared. REQUIRES: the two pictures have the same size.
std::optional<PixelRect> changed_bounds(const platform::IndexedImage& shown,
                                        const platform::IndexedImage& now);

// The tiles of a grid of `width` x `height` tiles from the top-left corner (cut at the right and
// bottom edges) that hold a pixel that differs, row by row. REQUIRES: !needs_full_frame(shown,
// now).
std::vector<PixelRect> changed_tiles(const platform::IndexedImage& shown,
                                     const platform::IndexedImage& now, int width, int height);

// `tiles` (row by row, as changed_tiles gives them) with each run of tiles side by side in a row
// joined into one rectangle.
std::vector<PixelRect> join_rows(const std::vector<PixelRect>& tiles);

// `rect` of `image` as a picture of its own, with the same palette.
platform::IndexedImage crop(const platform::IndexedImage& image, const PixelRect& rect);

// `image` with each pixel made `scale` x `scale` pixels.
platform::IndexedImage enlarge(const platform::IndexedImage& image, int scale);

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_DAMAGE_H_
