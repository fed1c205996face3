// frontends/common/utf8_test.cpp
// Well-formed characters of each length decode; every malformed form is refused.
#include "frontends/common/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace frontends {
namespace {

TEST(DecodeUtf8, DecodesEachLength) {
  struct Row {
    std::string_view text;
    std::size_t offset;
    char32_t code_point;
    std::size_t length;
  };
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

TEST(DecodeUtf8, RefusesMalformedSequences) {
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
}  // namespace frontends
