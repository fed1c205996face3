// The sixel output decoded by ImageMagick equals the pixel store, at full size, scaled up and down,
// and as a patch.
#include "frontends/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/terminal/image_check_test.h"

namespace frontends::terminal {
namespace {

// Sixel colours are whole percentages, so a level comes back within 2 of itself.
// Each output pixel is `rect`'s pixel at `up` times its place.
void expect_decodes_to(const std::string& sixel, const platform::IndexedImage& image,
                       const picture::PixelRect& rect, int up) {
  const std::vector<std::uint8_t> rgb = decode_with_convert(sixel, "sixel");
  const int w = rect.width * up, h = rect.height * up;
  ASSERT_EQ(static_cast<std::size_t>(w * h * 3), rgb.size());
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto at = static_cast<std::size_t>(((rect.y + y / up) * image.width) + rect.x + x / up);
      const platform::Rgb8 want = image.palette[image.pixels[at]];
      const std::uint8_t* got = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
      if (std::abs(got[0] - want.r) > 2 || std::abs(got[1] - want.g) > 2 ||
          std::abs(got[2] - want.b) > 2) {
        if (++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(0, wrong);
}

TEST(SixelEncoder, DecodesToThePixelStore) {
  const platform::IndexedImage image = stripes(100, 41);
  const picture::PixelRect all{0, 0, 100, 41};
  const std::string sixel = encode_sixel(image, all, {});
  EXPECT_TRUE(sixel.starts_with("\x1bP")) << sixel.substr(0, 10);
  EXPECT_TRUE(sixel.ends_with("\x1b\\"));
  expect_decodes_to(sixel, image, all, 1);
  const picture::PixelRect patch{16, 17, 40, 20};
  expect_decodes_to(encode_sixel(image, patch, {}), image, patch, 1);
  for (int up : {2, 3}) {
    expect_decodes_to(encode_sixel(image, all, {up, 1}), image, all, up);
    expect_decodes_to(encode_sixel(image, patch, {up, 1}), image, patch, up);
  }
}

TEST(SixelEncoder, ScaledDownKeepsThinLines) {
  platform::IndexedImage image = stripes(64, 36);
  for (std::uint8_t& p : image.pixels) p = 0;
  for (int x = 0; x < 64; ++x) image.pixels[static_cast<std::size_t>(13 * 64 + x)] = 9;  // odd row
  const std::vector<std::uint8_t> rgb =
      decode_with_convert(encode_sixel(image, {0, 0, 64, 36}, {1, 2}), "sixel");
  ASSERT_EQ(32u * 18 * 3, rgb.size());
  EXPECT_NEAR(image.palette[9].r, rgb[(6 * 32 + 5) * 3], 2);  // row 13 lands in output row 6
  EXPECT_NEAR(image.palette[9].g, rgb[(6 * 32 + 5) * 3 + 1], 2);
  EXPECT_NEAR(image.palette[0].g, rgb[(5 * 32 + 5) * 3 + 1], 2);
}

}  // namespace
}  // namespace frontends::terminal
