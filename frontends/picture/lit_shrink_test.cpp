// Blocks that tile the picture, and the lit pixels a block keeps: a one-pixel line or dot
// anywhere in a block shows in it, pixels outside it never do.
#include "frontends/picture/lit_shrink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontends::picture {
namespace {

// Checks the block edges by their properties over several sizes, then the colour a block shows by
// a table of small pictures. The edges are tested as a tiling and also through block_of, which has
// to agree with them for each pixel. The pictures are built by picture_with from their lit pixels
// alone, so a row of the table holds all that matters to its result.
TEST(LitShrink, BlocksTileThePixelsEachAtLeastOneWide) {
  struct Row {
    int blocks, pixels;
  };
  for (const Row r : {Row{3, 10}, Row{1, 1}, Row{480, 480}, Row{640, 640}, Row{132, 640},
                      Row{134, 480}, Row{7, 480}}) {
    const std::vector<int> edges = block_edges(r.blocks, r.pixels);
    const std::string what = std::to_string(r.blocks) + " over " + std::to_string(r.pixels);
    ASSERT_EQ(static_cast<std::size_t>(r.blocks) + 1, edges.size()) << what;
    EXPECT_EQ(0, edges.front()) << what;
    EXPECT_EQ(r.pixels, edges.back()) << what;
    for (std::size_t i = 1; i < edges.size(); ++i) {
      EXPECT_GE(edges[i] - edges[i - 1], 1) << what << " block " << i - 1;
      // The limit is pixels / blocks rounded up, so no block takes more than its share of the
      // remainder: 3 over 10 allows (10 + 2) / 3 = 4, and the widths are 3, 3 and 4.
      EXPECT_LE(edges[i] - edges[i - 1], (r.pixels + r.blocks - 1) / r.blocks) << what;
    }
    for (int p = 0; p < r.pixels; ++p) {
      const int b = block_of(edges, p);
      // These two stop the test at the first wrong pixel, since a wrong block index would go on to
      // read outside `edges`.
      ASSERT_LE(edges[static_cast<std::size_t>(b)], p) << what << " pixel " << p;
      ASSERT_GT(edges[static_cast<std::size_t>(b) + 1], p) << what << " pixel " << p;
    }
  }
  EXPECT_EQ((std::vector<int>{0, 3, 6, 10}), block_edges(3, 10));
}

// A picture of 6 x 4 pixels, all unlit but those listed.
struct Lit {
  int x, y;
  std::uint8_t colour;
};
platform::IndexedImage picture_with(const std::vector<Lit>& lit) {
  platform::IndexedImage image{6, 4, std::vector<std::uint8_t>(24, 0), {}};
  // Pixels are stored row by row, 6 to a row: the dot at (5, 3) lands at 3 * 6 + 5 = 23, the last
  // of the 24. The position has to lie inside the picture, as the index is not checked.
  for (const Lit& p : lit) image.pixels[static_cast<std::size_t>(p.y * 6 + p.x)] = p.colour;
  return image;
}

TEST(LitShrink, ABlockShowsItsFirstLitPixel) {
  struct Row {
    const char* what;
    std::vector<Lit> lit;
    PixelRect block;
    std::uint8_t shown;
  };
  const Row rows[] = {
      {"nothing lit", {}, {0, 0, 6, 4}, 0},
      {"one dot in a corner", {{5, 3, 9}}, {0, 0, 6, 4}, 9},
      {"one dot among many unlit", {{2, 1, 4}}, {1, 0, 3, 4}, 4},
      {"a vertical line one pixel wide",
       {{3, 0, 2}, {3, 1, 2}, {3, 2, 2}, {3, 3, 2}},
       {2, 1, 2, 2},
       2},
      {"the first in reading order of two", {{4, 2, 7}, {1, 3, 12}, {0, 2, 5}}, {0, 2, 6, 2}, 5},
      {"a lit pixel beside the block", {{0, 0, 3}, {5, 1, 3}, {3, 3, 3}}, {1, 0, 4, 3}, 0},
      {"a one-pixel block", {{2, 2, 14}}, {2, 2, 1, 1}, 14},
  };
  for (const Row& r : rows) EXPECT_EQ(r.shown, lit_colour(picture_with(r.lit), r.block)) << r.what;
}

}  // namespace
}  // namespace frontends::picture
