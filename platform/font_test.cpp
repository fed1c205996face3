// platform/font_test.cpp
// The generated glyph tables and the CP437 -> Unicode map.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::uint8_t> rows(std::span<const std::uint8_t> glyph) {
  return {glyph.begin(), glyph.end()};
}

TEST(Font, GlyphsHaveTheirScanLines) {
  struct Row {
    std::uint8_t code;
    bool tall;
    std::vector<std::uint8_t> expected;
  };
  const Row table[] = {
      {'A',
       true,
       {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00,
        0x00}},
      {0xDB, true, std::vector<std::uint8_t>(16, 0xFF)},
      {0x00, true, std::vector<std::uint8_t>(16, 0x00)},
      {0xB0,
       true,
       {0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11,
        0x44}},
      {'A', false, {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
      {0xDB, false, std::vector<std::uint8_t>(8, 0xFF)},
      {0x00, false, std::vector<std::uint8_t>(8, 0x00)},
      {0xB0, false, {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}},
      // Cent, yen and right guillemet: the 8 x 8 source font has other glyphs at these codes,
      // so these rows check that they were mended.
      {0x9B, false, {0x18, 0x18, 0x7E, 0xC0, 0xC0, 0x7E, 0x18, 0x18}},
      {0x9D, false, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x18}},
      {0xAF, false, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},
  };
  for (const Row& r : table) {
    auto glyph = r.tall ? glyph_8x16(r.code) : glyph_8x8(r.code);
    EXPECT_EQ(r.expected, rows(glyph)) << "code " << int{r.code} << (r.tall ? " 8x16" : " 8x8");
  }
}

TEST(Cp437ToUnicode, MapsBytesToTheirUsualCharacters) {
  struct Row {
    std::uint8_t code;
    char32_t expected;
  };
  const Row table[] = {
      // Byte 0 shows as a space, but not U+0020 itself, which byte 20 has.
      {0x00, U'\u2008'}, {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0E, U'\u266B'}, {0x10, U'\u25BA'},
      {0x11, U'\u25C4'}, {0x1B, U'\u2190'}, {0x1C, U'\u221F'}, {0x20, U' '},      {'A', U'A'},
      {0x7F, U'\u2302'}, {0x8F, U'\u00C5'}, {0x9B, U'\u00A2'}, {0xB0, U'\u2591'}, {0xC4, U'\u2500'},
      {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xEA, U'\u03A9'}, {0xED, U'\u03C6'},
      {0xF9, U'\u2219'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Row& r : table) {
    EXPECT_EQ(static_cast<std::uint32_t>(r.expected),
              static_cast<std::uint32_t>(cp437_to_unicode(r.code)))
        << "code " << int{r.code};
  }
}

TEST(Cp437ToUnicode, AllCharactersAreDistinctAndPrintable) {
  std::set<char32_t> seen;
  for (int code = 0; code < kGlyphCount; ++code) {
    char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F)) << "code " << code;
    EXPECT_TRUE(seen.insert(c).second) << "code " << code;
  }
}

// The picture after drawing, one string per pixel row: '#' the glyph's colour, '-' its
// background, '.' a pixel left as it was.
std::vector<std::string> drawn(int width, int height, int x, int y, std::uint8_t code,
                               int glyph_height) {
  constexpr std::uint8_t kUntouched = 9;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), kUntouched);
  draw_glyph(pixels, width, x, y, code, glyph_height, {14, 1});
  std::vector<std::string> rows;
  for (int row = 0; row < height; ++row) {
    std::string line;
    for (int col = 0; col < width; ++col) {
      const std::uint8_t p = pixels[static_cast<std::size_t>(row * width + col)];
      line += p == 14 ? '#' : p == 1 ? '-' : p == kUntouched ? '.' : '?';
    }
    rows.push_back(line);
  }
  return rows;
}

TEST(DrawGlyph, FillsTheGlyphBoxAndNothingElse) {
  struct Row {
    const char* name;
    int width, height, x, y, glyph_height;
    std::vector<std::string> expected;
  };
  const Row table[] = {
      {"8x8 A inside the picture",
       11,
       10,
       2,
       1,
       8,
       {"...........", "..--###---.", "..-##-##--.", "..##---##-.", "..#######-.", "..##---##-.",
        "..##---##-.", "..##---##-.", "..--------.", "..........."}},
      {"8x16 A at the left edge",
       9,
       18,
       0,
       1,
       16,
       {".........", "--------.", "--------.", "---#----.", "--###---.", "-##-##--.", "##---##-.",
        "##---##-.", "#######-.", "##---##-.", "##---##-.", "##---##-.", "##---##-.", "--------.",
        "--------.", "--------.", "--------.", "........."}},
  };
  for (const Row& r : table) {
    EXPECT_EQ(r.expected, drawn(r.width, r.height, r.x, r.y, 'A', r.glyph_height)) << r.name;
  }
}

}  // namespace
}  // namespace platform
