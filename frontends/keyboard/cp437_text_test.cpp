// Typed text back to CP437 bytes.
#include "frontends/keyboard/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/font.h"

namespace frontends::keyboard {
namespace {

TEST(Utf8ToCp437, MapsEveryShownCharacterAndDropsTheRest) {
  struct Row {
    std::string text;
    std::vector<std::uint8_t> bytes;
  };
  const Row rows[] = {
      {"a1 ~", {0x61, 0x31, 0x20, 0x7E}},
      {"\u263A\u2302", {0x01, 0x7F}},  // smiley and house: the glyphs of bytes 1 and 127
      {"\u00E9\u00FC\u00A0", {0x82, 0x81, 0xFF}},
      {"\u2588\u03B1", {0xDB, 0xE0}},
      {"\u20AC", {}},  // the euro sign has no CP437 byte
      {"\xC3", {}},    // a sequence cut short
      {"a\xFF"
       "b",
       {0x61, 0x62}},    // a byte that starts nothing
      {"\xC0\xAF", {}},  // an overlong "/"
      {"\xE2\x98"
       "a",
       {0x61}},  // a broken sequence does not swallow the next character
      {"\U0001F600", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(utf8_to_cp437(r.text), r.bytes) << r.text;
}

TEST(UnicodeToCp437, IsTheReverseOfTheFontMap) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(unicode_to_cp437(platform::cp437_to_unicode(byte)), byte) << b;
  }
  EXPECT_EQ(unicode_to_cp437(U'\n'), std::nullopt);
}

}  // namespace
}  // namespace frontends::keyboard
