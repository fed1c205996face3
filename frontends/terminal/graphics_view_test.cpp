// What the kitty and sixel views send after the first frame: nothing when nothing changed, the
// changed tiles or the changed rectangle when little did, the whole picture when the palette
// changed or much did.
#include "frontends/terminal/graphics_view.h"

#include <gtest/gtest.h>

#include "frontends/terminal/image_check_test.h"

namespace terminal {
namespace {

int count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::unique_ptr<GraphicsView> view(GraphicsKind kind) {
  return make_graphics_view(kind, Capabilities{}, TtySize{80, 31, 640, 496}, false);
}

void change(platform::IndexedImage& image, int x, int y) {
  std::uint8_t& p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
  p = static_cast<std::uint8_t>((p + 1) % 16);
}

TEST(KittyView, SendsTheChangedTilesAsFrameEdits) {
  const auto kitty = view(GraphicsKind::kitty);
  platform::IndexedImage image = stripes(640, 480);
  const std::string first = kitty->frame(image, false);
  EXPECT_TRUE(first.starts_with("\x1b[H\x1b_Ga=T,f=100")) << "the first frame is whole";
  EXPECT_EQ("", kitty->frame(image, false));

  change(image, 100, 50);   // tile (96, 32)
  change(image, 639, 479);  // tile (608, 448)
  const std::string edits = kitty->frame(image, false);
  ASSERT_EQ(2, count(edits, "\x1b_G"));
  ASSERT_TRUE(edits.starts_with("\x1b_Ga=f,f=100,q=2,i=1,r=1,x=96,y=32;")) << edits.substr(0, 60);
  EXPECT_NE(std::string::npos, edits.find("\x1b_Ga=f,f=100,q=2,i=1,r=1,x=608,y=448;"));
  EXPECT_LT(edits.size(), first.size() / 4);

  // The first tile's payload is the new picture's 32 x 32 pixels there.
  const std::size_t start = edits.find(';') + 1;
  const std::string payload = edits.substr(start, edits.find("\x1b\\") - start);
  const std::vector<std::uint8_t> rgb = decode_with_convert(unbase64(payload), "png");
  ASSERT_EQ(32u * 32u * 3u, rgb.size());
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const platform::Rgb8 want =
          image.palette[image.pixels[static_cast<std::size_t>((32 + y) * 640 + 96 + x)]];
      const std::size_t i = static_cast<std::size_t>(y * 32 + x) * 3;
      ASSERT_EQ(want, (platform::Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]})) << x << ',' << y;
    }
  }
}

TEST(KittyView, SendsTheWholePictureWhenThatIsCheaperOrNeeded) {
  const auto kitty = view(GraphicsKind::kitty);
  platform::IndexedImage image = stripes(640, 480);
  kitty->frame(image, false);
  const auto whole = [](const std::string& bytes) {
    return bytes.starts_with("\x1b[H\x1b_Ga=T") && bytes.find("a=f") == std::string::npos;
  };
  for (int y = 0; y < 480; y += 8) {
    for (int x = 0; x < 640; x += 8) change(image, x, y);
  }
  EXPECT_TRUE(whole(kitty->frame(image, false))) << "every tile changed";
  image.palette[5].r ^= 0x10;
  EXPECT_TRUE(whole(kitty->frame(image, false))) << "the palette changed";
  EXPECT_TRUE(whole(kitty->frame(image, true))) << "the terminal shows nothing";
}

TEST(SixelView, SendsTheChangedTilesOrTheWholePicture) {
  const auto sixel = view(GraphicsKind::sixel);
  platform::IndexedImage image = stripes(640, 480);
  EXPECT_TRUE(sixel->frame(image, false).starts_with("\x1b[1;1H\x1bP0;1;0q\"1;1;640;480"));
  EXPECT_EQ("", sixel->frame(image, false));
  // Tiles of 8 x 4 cells of 8 x 16 pixels: 64 x 64. Two side by side in a row make one patch,
  // one further away a patch of its own.
  change(image, 100, 50);
  change(image, 130, 60);
  change(image, 639, 479);
  const std::string patches = sixel->frame(image, false);
  EXPECT_EQ(2, count(patches, "\x1bP"));
  EXPECT_TRUE(patches.starts_with("\x1b[1;9H\x1bP0;1;0q\"1;1;128;64")) << patches.substr(0, 30);
  EXPECT_NE(std::string::npos, patches.find("\x1b[29;73H\x1bP0;1;0q\"1;1;64;32"));
  image.palette[5].r ^= 0x10;
  EXPECT_TRUE(sixel->frame(image, false).starts_with("\x1b[1;1H\x1bP0;1;0q\"1;1;640;480"));
}

}  // namespace
}  // namespace terminal
