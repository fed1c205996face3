// frontends/keyboard/utf8_test.cpp
// Well-formed characters of each length decode and encode back to the same bytes; every malformed
// form is refused.
#include "frontends/keyboard/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace frontends::keyboard {
namespace {

TEST(DecodeUtf8, DecodesEachLength) {
  struct Row {
    std::string_view text;
    std::size_t offset;
    char32_t code_point;
    std::size_t length;
  };
  // The row at offset 1 has a neighbour on each side: decoding must start at C3h and report length
  // 2, leaving the y alone.
  const Row rows[] = {
      {"A", 0, 0x41, 1},
      {"x\xC3\xA9y", 1, 0xE9, 2},
      {"\xE2\x82\xAC", 0, 0x20AC, 3},
      {"\xEF\xBF\xBF", 0, 0xFFFF, 3},
      {"\xF0\x9F\x98\x80", 0, 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
  };
  for (const Row& r : rows) {
    const std::optional<Utf8Char> c = decode_utf8(r.text, r.offset);
    ASSERT_TRUE(c.has_value()) << r.offset << " in " << testing::PrintToString(r.text);
    EXPECT_EQ(std::uint32_t{r.code_point}, std::uint32_t{c->code_point});
    EXPECT_EQ(r.length, c->length) << testing::PrintToString(r.text);
  }
}

TEST(AppendUtf8, EncodesEachLengthAtItsEdges) {
  struct Row {
    char32_t code_point;
    std::string_view bytes;
  };
  // The rows pair the last value of one length with the first of the next: 7Fh and 80h, 7FFh and
  // 800h, FFFFh and 10000h. The null needs an explicit size, since a string_view built from the
  // literal alone would stop at it and be empty.
  const Row rows[] = {
      {0x00, std::string_view("\0", 1)},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x2592, "\xE2\x96\x92"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Row& r : rows) {
    // The leading x shows that the encoder appends rather than replaces, and is why decoding
    // starts at offset 1.
    std::string out = "x";
    append_utf8(out, r.code_point);
    EXPECT_EQ("x" + std::string(r.bytes), out) << std::uint32_t{r.code_point};
    const std::optional<Utf8Char> back = decode_utf8(out, 1);
    ASSERT_TRUE(back.has_value()) << std::uint32_t{r.code_point};
    EXPECT_EQ(std::uint32_t{r.code_point}, std::uint32_t{back->code_point});
  }
}

TEST(DecodeUtf8, RefusesMalformedSequences) {
  // Overlong forms are refused by value: E0h 80h AFh carries only 2Fh, below the 800h that three
  // bytes must reach. F4h 90h 80h 80h is 110000h, the first value too high. The A after C3h is a
  // separate literal because it would otherwise be read as another hex digit of the escape.
  const std::string_view bad[] = {
      "\x80",      // continuation byte as a start
      "\xC3",      // truncated
      "\xE2\x82",  // truncated
      "\xC3"
      "A",                 // not a continuation
      "\xC0\x80",          // overlong NUL
      "\xE0\x80\xAF",      // overlong '/'
      "\xF0\x80\x80\x80",  // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFF",
  };
  for (const std::string_view text : bad) {
    EXPECT_FALSE(decode_utf8(text, 0).has_value()) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace frontends::keyboard
