// Block edges, and the first lit pixel of a block.
#include "frontends/picture/lit_shrink.h"

#include <algorithm>

namespace frontends::picture {

// Cuts a run of pixels into blocks, finds the block a pixel falls in, and picks the colour a block
// shows. Edges are rounded down, so the spare pixels spread over the blocks: 3 over 10 gives 0, 3,
// 6, 10.
std::vector<int> block_edges(int blocks, int pixels) {
  std::vector<int> edges;
  edges.reserve(static_cast<std::size_t>(blocks) + 1);
  // The 64-bit `i` keeps `i * pixels` from overflowing an int; the last turn gives exactly
  // `pixels`.
  for (std::int64_t i = 0; i <= blocks; ++i) edges.push_back(static_cast<int>(i * pixels / blocks));
  return edges;
}

int block_of(const std::vector<int>& edges, int p) {
  // The first edge past `p` ends its block, so a pixel on an edge belongs to the block that starts
  // there: in 0, 3, 6, 10, p = 3 gives 2 - 1 = 1.
  return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), p) - edges.begin()) - 1;
}

std::uint8_t lit_colour(const platform::IndexedImage& image, const PixelRect& rect) {
  const auto width = static_cast<std::size_t>(image.width);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * width;
    const std::uint8_t* end = row + rect.x + rect.width;
    const std::uint8_t* lit =
        std::find_if(row + rect.x, end, [](std::uint8_t p) { return p != 0; });
    if (lit != end) return *lit;
  }
  return 0;
}

}  // namespace frontends::picture
