// Comparing the picture shown with the new one, row by row.
#include "frontends/picture/damage.h"

#include <algorithm>
#include <cstring>

namespace frontends::picture {
namespace {

// Pixels are one byte each, row after row without padding: in a picture 70 wide, x 64 of row 32 is
// at 32 * 70 + 64 = 2304. Nothing checks the range, so callers keep x and y inside the picture.
const std::uint8_t* row(const platform::IndexedImage& image, int y, int x) {
  return image.pixels.data() + static_cast<std::size_t>(y * image.width + x);
}

bool same_row_span(const platform::IndexedImage& a, const platform::IndexedImage& b, int y, int x,
                   int width) {
  return std::memcmp(row(a, y, x), row(b, y, x), static_cast<std::size_t>(width)) == 0;
}

}  // namespace

// Pixels are palette indices, so equal bytes under different palettes can be different colours.
// The sizes must also agree before the comparisons below, which read both pictures at the same
// coordinates.
bool needs_full_frame(const platform::IndexedImage& shown, const platform::IndexedImage& now) {
  return shown.width != now.width || shown.height != now.height ||
         shown.pixels.size() != now.pixels.size() || shown.palette != now.palette;
}

std::optional<PixelRect> changed_bounds(const platform::IndexedImage& shown,
                                        const platform::IndexedImage& now) {
  // The box starts inside out, so the first differing row sets all four edges; x1 still at -1
  // after the loop means that no row differed.
  int x0 = now.width, y0 = now.height, x1 = -1, y1 = -1;
  for (int y = 0; y < now.height; ++y) {
    if (same_row_span(shown, now, y, 0, now.width)) continue;
    const std::uint8_t* a = row(shown, y, 0);
    const std::uint8_t* b = row(now, y, 0);
    // These two scans need no bounds check: same_row_span() has just found a difference in this
    // row, and both stop there at the latest.
    int first = 0, last = now.width - 1;
    while (a[first] == b[first]) ++first;
    while (a[last] == b[last]) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    // Rows are visited downwards, so the latest differing one is the bottom edge. Changes at (31,
    // 5) and (40, 33) give x 31 to 40 and y 5 to 33, a box of 10 x 29.
    y1 = y;
  }
  if (x1 < 0) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Both tile sizes must be above 0, or the loops would not advance. A 70 x 40 picture in tiles of
// 32 has columns 32, 32 and 6 wide and rows 32 and 8 high.
std::vector<PixelRect> changed_tiles(const platform::IndexedImage& shown,
                                     const platform::IndexedImage& now, int tile_width,
                                     int tile_height) {
  std::vector<PixelRect> tiles;
  for (int top = 0; top < now.height; top += tile_height) {
    const int height = std::min(tile_height, now.height - top);
    for (int left = 0; left < now.width; left += tile_width) {
      const int width = std::min(tile_width, now.width - left);
      for (int y = top; y < top + height; ++y) {
        if (same_row_span(shown, now, y, left, width)) continue;
        tiles.push_back(PixelRect{left, top, width, height});
        // One differing row is enough; going on could list the same tile twice.
        break;
      }
    }
  }
  return tiles;
}

// Each tile is compared only with the last rectangle put out, which is why the row order matters.
// Tiles 64 wide at x 0 and 64 become one of 128; the next at 192 does not touch its end and starts
// another.
std::vector<PixelRect> join_rows(const std::vector<PixelRect>& tiles) {
  std::vector<PixelRect> out;
  for (const PixelRect& t : tiles) {
    if (!out.empty() && out.back().y == t.y && out.back().height == t.height &&
        out.back().x + out.back().width == t.x) {
      out.back().width += t.width;
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// The rectangle is not cut to the picture, so it must lie wholly inside.
platform::IndexedImage crop(const platform::IndexedImage& image, const PixelRect& rect) {
  platform::IndexedImage out{rect.width, rect.height, {}, image.palette};
  out.pixels.reserve(static_cast<std::size_t>(rect.width * rect.height));
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* from = row(image, y, rect.x);
    out.pixels.insert(out.pixels.end(), from, from + rect.width);
  }
  return out;
}

platform::IndexedImage enlarge(const platform::IndexedImage& image, int scale) {
  if (scale == 1) return image;
  platform::IndexedImage out{image.width * scale, image.height * scale, {}, image.palette};
  out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  std::vector<std::uint8_t> wide(static_cast<std::size_t>(out.width));
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* from = row(image, y, 0);
    // At scale 3, output columns 0 to 2 take source pixel 0 and columns 3 to 5 take pixel 1. The
    // widened row is then appended `scale` times.
    for (int x = 0; x < out.width; ++x) wide[static_cast<std::size_t>(x)] = from[x / scale];
    for (int copy = 0; copy < scale; ++copy)
      out.pixels.insert(out.pixels.end(), wide.begin(), wide.end());
  }
  return out;
}

}  // namespace frontends::picture
