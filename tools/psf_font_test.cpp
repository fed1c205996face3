// tools/psf_font_test.cpp
// PSF1 and PSF2 reading, on small fonts built byte by byte.
#include "tools/psf_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lays out test fonts in memory, so that each test controls every header field and table byte. The
// put helpers append little-endian values, the psf1 and psf2 builders use them to join header,
// patterned bitmaps and a caller's table, and the tests pass the result to parse_psf. The table is
// appended unchecked, which lets the damaged cases cut it short or spoil it.
void put_u16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_u32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A 256-glyph PSF1 font of `height` lines; glyph g's line r is the byte g + r.
Bytes psf1(std::uint8_t mode, std::uint8_t height, const std::vector<std::uint16_t>& table) {
  Bytes out = {0x36, 0x04, mode, height};
  for (int glyph = 0; glyph < 256; ++glyph) {
    for (int row = 0; row < height; ++row) out.push_back(static_cast<std::uint8_t>(glyph + row));
  }
  for (std::uint16_t value : table) put_u16(out, value);
  return out;
}

// A PSF2 font of `count` glyphs, each filled with its index, followed by `table` as given.
Bytes psf2(std::uint32_t count, std::uint32_t width, std::uint32_t height, std::uint32_t flags,
           const Bytes& table, std::uint32_t bytes_per_glyph = 0) {
  // Zero stands for the size that matches width and height; another value lets a test create a
  // mismatch.
  if (bytes_per_glyph == 0) bytes_per_glyph = height * ((width + 7) / 8);
  Bytes out = {0x72, 0xB5, 0x4A, 0x86};
  // In file order: version, header size, flags, glyph count, bytes per glyph, height, width.
  for (std::uint32_t field : {0u, 32u, flags, count, bytes_per_glyph, height, width}) {
    put_u32(out, field);
  }
  for (std::uint32_t glyph = 0; glyph < count; ++glyph) {
    out.insert(out.end(), bytes_per_glyph, static_cast<std::uint8_t>(glyph));
  }
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

TEST(ParsePsf, Psf1KeepsSingleCharactersAndSkipsSequences) {
  std::vector<std::uint16_t> table = {0x0041, 0xFFFE, 0x0041, 0x0301, 0xFFFF,  // glyph 0
                                      0x0042, 0x0043, 0xFFFF};                 // glyph 1
  // Empty lists for glyphs 2 to 255. The reader wants 256 separators and would otherwise report a
  // truncated table.
  table.insert(table.end(), 254, 0xFFFF);
  PsfFont font;
  std::string error;
  // Mode 0x06 sets both the table and the sequence bits, without the 512-glyph bit.
  ASSERT_TRUE(parse_psf(psf1(0x06, 3, table), &font, &error)) << error;
  EXPECT_EQ(8, font.width);
  EXPECT_EQ(3, font.height);
  EXPECT_EQ(256, font.glyph_count);
  EXPECT_EQ((Bytes{0x41, 0x42, 0x43}), Bytes(font.glyph(0x41).begin(), font.glyph(0x41).end()));
  ASSERT_TRUE(font.has_unicode_table());
  // 0x0041 stands in the table twice, but the second one follows the sequence marker and is
  // dropped.
  EXPECT_EQ(std::vector<char32_t>{U'A'}, font.unicode[0]);
  EXPECT_EQ((std::vector<char32_t>{U'B', U'C'}), font.unicode[1]);
  EXPECT_TRUE(font.unicode[255].empty());
}

TEST(ParsePsf, Psf1WithoutTableHasNoUnicode) {
  PsfFont font;
  std::string error;
  ASSERT_TRUE(parse_psf(psf1(0x00, 8, {}), &font, &error)) << error;
  EXPECT_FALSE(font.has_unicode_table());
  EXPECT_EQ(256u * 8, font.bitmaps.size());
}

TEST(ParsePsf, Psf2DecodesUtf8TableAndWideRows) {
  const Bytes table = {0xE2, 0x98, 0xBA, 0x7A, 0xFF,         // glyph 0: U+263A, 'z'
                       0x61, 0xFE, 0x61, 0xCC, 0x81, 0xFF};  // glyph 1: 'a', then a sequence
  PsfFont font;
  std::string error;
  ASSERT_TRUE(parse_psf(psf2(2, 9, 4, 1, table), &font, &error)) << error;
  EXPECT_EQ(9, font.width);
  EXPECT_EQ(4, font.height);
  EXPECT_EQ(8u, font.bytes_per_glyph);  // two bytes per row for 9 pixels
  // The builder fills glyph 1 with ones, so a wrong offset would bring in zeros from glyph 0.
  EXPECT_EQ(Bytes(8, 1), Bytes(font.glyph(1).begin(), font.glyph(1).end()));
  EXPECT_EQ((std::vector<char32_t>{U'\u263A', U'z'}), font.unicode[0]);
  EXPECT_EQ(std::vector<char32_t>{U'a'}, font.unicode[1]);
}

TEST(ParsePsf, RejectsDamagedFonts) {
  struct Row {
    const char* name;
    Bytes bytes;
    // Only a part of the expected message; it is searched for, not compared whole.
    const char* error;
  };
  Bytes short_psf1 = psf1(0x00, 8, {});
  // Leaves 2047 of the 2048 bitmap bytes, one too few.
  short_psf1.pop_back();
  Bytes far_header = psf2(1, 8, 8, 0, {});
  // Offset 8 is the low byte of the header size, after four magic and four version bytes. The file
  // has only 32 + 8 = 40 bytes.
  far_header[8] = 0xFF;  // header size 255: past the end of the file
  // Each row is sound up to the fault it names, so the expected check is the one that fires. The
  // PSF2 table cut closes glyph 0 but has nothing for glyph 1; ED A0 80 decodes to 0xD800, the
  // first surrogate.
  const Row rows[] = {
      {"unknown magic", {0x12, 0x34, 0x56, 0x78}, "not a PSF font"},
      {"psf1 bitmaps cut", short_psf1, "glyph bitmaps are truncated"},
      {"psf1 table cut", psf1(0x02, 8, {0x41}), "Unicode table is truncated"},
      {"psf2 header cut", {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0}, "PSF2 header is truncated"},
      {"psf2 size mismatch", psf2(1, 8, 8, 0, {}, 9), "does not match"},
      {"psf2 no glyphs", psf2(0, 8, 8, 0, {}), "glyph count is out of range"},
      {"psf2 header past end", far_header, "header size is out of range"},
      {"psf2 table cut", psf2(2, 8, 8, 1, {0x41, 0xFF}), "Unicode table is truncated"},
      {"psf2 overlong utf-8", psf2(1, 8, 8, 1, {0xC0, 0x80, 0xFF}), "bad UTF-8"},
      {"psf2 stray continuation", psf2(1, 8, 8, 1, {0x80, 0xFF}), "bad UTF-8"},
      {"psf2 surrogate", psf2(1, 8, 8, 1, {0xED, 0xA0, 0x80, 0xFF}), "bad UTF-8"},
  };
  for (const Row& r : rows) {
    PsfFont font;
    std::string error;
    EXPECT_FALSE(parse_psf(r.bytes, &font, &error)) << r.name;
    // Checking the message as well as the result shows that the font was refused for the intended
    // reason.
    EXPECT_NE(std::string::npos, error.find(r.error)) << r.name << ": " << error;
  }
}

}  // namespace
}  // namespace tools
