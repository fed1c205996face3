// The changed region of a picture, as a bounding box and as grid tiles, at the edges and corners.
#include "frontends/picture/damage.h"

#include <gtest/gtest.h>

#include "frontends/picture/stripes_test.h"

namespace frontends::picture {
namespace {

// One case: the pixels to alter, and what both changed_bounds() and changed_tiles() must say of
// that same change.
struct Change {
  const char* name;
  std::vector<std::pair<int, int>> pixels;  // x, y changed
  std::optional<PixelRect> bounds;
  std::vector<PixelRect> tiles;  // of 32 x 32 in a 70 x 40 picture
};

// 70 x 40 is no multiple of 32, so the last column of tiles is 6 wide and the last row 8 high; the
// bottom-right pixel checks a tile cut both ways.
TEST(Damage, BoundsAndTilesHoldEveryChangedPixel) {
  const Change rows[] = {
      {"nothing", {}, std::nullopt, {}},
      {"top-left pixel", {{0, 0}}, PixelRect{0, 0, 1, 1}, {{0, 0, 32, 32}}},
      {"bottom-right pixel", {{69, 39}}, PixelRect{69, 39, 1, 1}, {{64, 32, 6, 8}}},
      {"two tiles apart",
       {{31, 5}, {40, 33}},
       PixelRect{31, 5, 10, 29},
       {{0, 0, 32, 32}, {32, 32, 32, 8}}},
      {"across a tile edge", {{32, 31}, {33, 31}}, PixelRect{32, 31, 2, 1}, {{32, 0, 32, 32}}},
  };
  const platform::IndexedImage shown = stripes(70, 40);
  for (const Change& row : rows) {
    platform::IndexedImage now = shown;
    for (auto [x, y] : row.pixels) {
      std::uint8_t& p = now.pixels[static_cast<std::size_t>(y * now.width + x)];
      // The new index always differs from the old one, also at the wrap: 15 becomes 0.
      p = static_cast<std::uint8_t>((p + 1) % 16);
    }
    // changed_tiles() requires this, and altering pixels alone keeps the size and palette.
    ASSERT_FALSE(needs_full_frame(shown, now)) << row.name;
    EXPECT_EQ(row.bounds, changed_bounds(shown, now)) << row.name;
    EXPECT_EQ(row.tiles, changed_tiles(shown, now, 32, 32)) << row.name;
  }
}

// The gap from x 128 to 192 keeps two runs apart, while the narrower tile at 320 still joins its
// run: 64 + 64 + 16 = 144. The tiles at y 64 start a new rectangle, since joining never crosses
// rows.
TEST(Damage, TilesSideBySideInARowAreJoined) {
  const std::vector<PixelRect> tiles = {{0, 0, 64, 64},   {64, 0, 64, 64},  {192, 0, 64, 64},
                                        {256, 0, 64, 64}, {320, 0, 16, 64}, {0, 64, 64, 32},
                                        {64, 64, 64, 32}};
  const std::vector<PixelRect> joined = {{0, 0, 128, 64}, {192, 0, 144, 64}, {0, 64, 128, 32}};
  EXPECT_EQ(joined, join_rows(tiles));
  EXPECT_EQ(std::vector<PixelRect>{}, join_rows({}));
}

TEST(Damage, ANewSizeOrPaletteNeedsTheWholePicture) {
  const platform::IndexedImage shown = stripes(70, 40);
  platform::IndexedImage recoloured = shown;
  // Flipping the lowest bit is a sure change, whatever the value was, and the smallest one.
  recoloured.palette[3].g ^= 1;
  EXPECT_TRUE(needs_full_frame(shown, recoloured));
  // 40 x 70 has as many pixels as 70 x 40, so the width and height must be compared, not just the
  // pixel count.
  EXPECT_TRUE(needs_full_frame(shown, stripes(40, 70)));
  EXPECT_TRUE(needs_full_frame(platform::IndexedImage{}, shown));
  EXPECT_FALSE(needs_full_frame(shown, stripes(70, 40)));
}

// The rectangle is the corner tile, ending at the picture's last pixel (69, 39). The source is
// indexed with rows of 70 and the crop with rows of 6, so a mixed-up row width would show.
TEST(Damage, CropKeepsThePixelsAndThePalette) {
  const platform::IndexedImage image = stripes(70, 40);
  const platform::IndexedImage tile = crop(image, PixelRect{64, 32, 6, 8});
  ASSERT_EQ(6, tile.width);
  ASSERT_EQ(8, tile.height);
  EXPECT_EQ(image.palette, tile.palette);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(image.pixels[static_cast<std::size_t>((32 + y) * 70 + 64 + x)],
                tile.pixels[static_cast<std::size_t>(y * 6 + x)])
          << x << ',' << y;
    }
  }
}

}  // namespace
}  // namespace frontends::picture
