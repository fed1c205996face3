// The kitty commands: chunks of at most 4096 bytes whose payload is a PNG that decodes to the
// pixel store exactly.
#include "frontends/terminal/kitty_encoder.h"

#include <gtest/gtest.h>

#include "frontends/terminal/image_check_test.h"

namespace frontends::terminal {
namespace {

TEST(Base64, EncodesEveryTailLength) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string_view("\xff\x00\x80", 3), "/wCA"}};
  for (const auto& [in, out] : rows) EXPECT_EQ(out, base64(in)) << out;
}

TEST(KittyEncoder, ChunkedPayloadDecodesToThePixelStore) {
  const platform::IndexedImage image = stripes(640, 480);
  const std::string commands = encode_kitty(image, {80, 30});
  ASSERT_TRUE(commands.starts_with("\x1b_Ga=T,f=100,q=2,C=1,i=1,c=80,r=30,m=1;"));
  std::string payload;
  std::size_t at = 0;
  int chunks = 0;
  bool last_seen = false;
  while (at < commands.size()) {
    ASSERT_EQ(0u, commands.compare(at, 3, "\x1b_G")) << "chunk " << chunks;
    const std::size_t end = commands.find("\x1b\\", at);
    ASSERT_NE(std::string::npos, end);
    const std::string_view body = std::string_view(commands).substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    const std::string_view data = body.substr(semicolon + 1);
    EXPECT_LE(data.size(), kKittyChunk);
    EXPECT_FALSE(last_seen);
    last_seen = body.substr(0, semicolon).ends_with("m=0");
    payload += data;
    at = end + 2;
    ++chunks;
  }
  EXPECT_TRUE(last_seen);
  EXPECT_GT(chunks, 1);
  const std::vector<std::uint8_t> rgb = decode_with_convert(unbase64(payload), "png");
  ASSERT_EQ(image.pixels.size() * 3, rgb.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const platform::Rgb8 want = image.palette[image.pixels[i]];
    ASSERT_EQ(want, (platform::Rgb8{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]})) << "pixel " << i;
  }
}

}  // namespace
}  // namespace frontends::terminal
