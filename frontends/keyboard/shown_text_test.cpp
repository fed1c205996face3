// Command-line text shown in messages: what is escaped and what stays.
#include "frontends/keyboard/shown_text.h"

#include <gtest/gtest.h>

namespace frontends::keyboard {
namespace {

TEST(EscapeControls, EscapesControlsAndMalformedBytesOnly) {
  struct Row {
    std::string_view text, shown;
  };
  const Row rows[] = {
      {"", ""},
      {"plain 12:00 {Enter} \\x41", "plain 12:00 {Enter} \\x41"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {std::string_view("a\0b", 3), "a\\x00b"},
      {"\t\r\n\x7F", "\\x09\\x0D\\x0A\\x7F"},
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},                                              // C1 CSI written in UTF-8
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},  // C1's ends; no-break space
      {"\x9B"
       "2J",
       "\\x9B2J"},  // C1 CSI as a raw byte
      {"caf\xC3\xA9 \xE2\x96\x88", "caf\xC3\xA9 \xE2\x96\x88"},
      {"\xC3(", "\\xC3("},
      {"\xE2\x96", "\\xE2\\x96"},
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.shown, escape_controls(r.text)) << r.shown;
  }
}

TEST(InQuotes, WrapsTheEscapedText) {
  EXPECT_EQ("\"\\x1B[0m\"", in_quotes("\x1B[0m"));
  EXPECT_EQ("\"\"", in_quotes(""));
}

}  // namespace
}  // namespace frontends::keyboard
