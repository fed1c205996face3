// A picture shrunk to a grid of blocks with its lit pixels kept: a block shows a lit (non-zero)
// colour when any pixel of it has one, so lines and rings thinner than a block stay visible,
// where an average would fade them into the background.
#ifndef FRONTENDS_PICTURE_LIT_SHRINK_H_
#define FRONTENDS_PICTURE_LIT_SHRINK_H_

#include <cstdint>
#include <vector>

#include "frontends/picture/damage.h"
#include "platform/indexed_image.h"

namespace frontends::picture {

// The edges of `blocks` blocks that tile `pixels` pixels: block i is [edges[i], edges[i + 1]),
// at least one pixel wide. REQUIRES: 1 <= blocks <= pixels.
std::vector<int> block_edges(int blocks, int pixels);

// The block of `edges` that pixel `p` is in. REQUIRES: edges[0] <= p < edges.back().
int block_of(const std::vector<int>& edges, int p);

// The colour `rect` of `image` shows shrunk to one block: its first lit pixel's in reading
// order, or 0 when none is lit. REQUIRES: `rect` inside `image`, not empty.
std::uint8_t lit_colour(const platform::IndexedImage& image, const PixelRect& rect);

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_LIT_SHRINK_H_
