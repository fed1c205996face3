// frontends/keyboard/key_script_test.cpp
// Scripts against the keystrokes and waits they stand for, and bad scripts against the part each
// error names.
#include "frontends/keyboard/key_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace frontends::keyboard {

// Runs scripts through parse_key_script and compares the items with expected ones built by key and
// wait, or the error with the text it must begin with. PrintTo makes gtest show an item as {wait
// 10} or 0D/1C; gtest finds it through the namespace of ScriptItem, so it stands outside the
// unnamed namespace. The two table tests use small_cp437_map, and the last two tests cover the
// overload without a map and a null error pointer.
void PrintTo(const ScriptItem& item, std::ostream* os) {
  if (item.wait_figures > 0) {
    *os << "{wait " << item.wait_figures << "}";
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02X/%02X", item.key.char_code, item.key.scan_code);
  *os << text;
}

namespace {

ScriptItem key(std::uint8_t char_code, std::uint8_t scan_code) {
  return ScriptItem{platform::Keystroke{char_code, scan_code}, 0};
}

ScriptItem wait(int figures) { return ScriptItem{platform::Keystroke{}, figures}; }

// A stand-in for the font's map: three characters of code page 437 and one that maps to byte 0.
std::optional<std::uint8_t> small_cp437_map(char32_t c) {
  // Each mapped character takes a different path in the parser: 82 and FE have no key and get scan
  // code 0, 01 lands on the A key, and byte 0 is refused. The default case serves characters such
  // as the euro sign, which the parser reports as not in code page 437.
  switch (c) {
    case U'é':
      return 0x82;
    case U'☺':
      return 0x01;
    case U'■':
      return 0xFE;
    case U'␀':
      return 0x00;
    default:
      return std::nullopt;
  }
}

// A failed parse is recorded with its message and gives an empty list, so the caller can compare
// without touching an empty optional.
std::vector<ScriptItem> parse_ok(std::string_view script) {
  std::string error;
  const std::optional<KeyScript> parsed = parse_key_script(script, &error, small_cp437_map);
  EXPECT_TRUE(parsed.has_value()) << script << ": " << error;
  return parsed ? parsed->items : std::vector<ScriptItem>{};
}

TEST(ParseKeyScript, ReadsKeysAndWaits) {
  struct Row {
    std::string_view script;
    std::vector<ScriptItem> items;
  };
  // "{{Enter}" gives seven keystrokes, the brace and then E, n, t, e, r and the closing brace, and
  // no Enter key. Leading zeros are allowed in a wait, so 007 is 7, and 2147483647 is the largest
  // int.
  const Row rows[] = {
      {"", {}},
      {"aA5 ", {key(0x61, 0x1E), key(0x41, 0x1E), key(0x35, 0x06), key(0x20, 0x39)}},
      {"5{Enter}{wait 10}x", {key(0x35, 0x06), key(0x0D, 0x1C), wait(10), key(0x78, 0x2D)}},
      {"{Esc}{Tab}{Backspace}{Space}",
       {key(0x1B, 0x01), key(0x09, 0x0F), key(0x08, 0x0E), key(0x20, 0x39)}},
      {"{Left}{ctrl+left}{Home}{Ins}{Del}",
       {key(0xE0, 0x4B), key(0xE0, 0x73), key(0xE0, 0x47), key(0xE0, 0x52), key(0xE0, 0x53)}},
      {"{F1}{F12}{Alt+X}{Ctrl+C}{Ctrl+T}",
       {key(0x00, 0x3B), key(0x00, 0x86), key(0x00, 0x2D), key(0x03, 0x2E), key(0x14, 0x14)}},
      {"{Ctrl+Break}{Shift+Tab}", {key(0x00, 0x00), key(0x00, 0x0F)}},
      {"{{", {key(0x7B, 0x1A)}},
      {"{{Enter}",
       {key(0x7B, 0x1A), key(0x45, 0x12), key(0x6E, 0x31), key(0x74, 0x14), key(0x65, 0x12),
        key(0x72, 0x13), key(0x7D, 0x1B)}},
      {"}", {key(0x7D, 0x1B)}},
      {"}}", {key(0x7D, 0x1B), key(0x7D, 0x1B)}},
      {"{Ctrl+]}", {key(0x1D, 0x1B)}},
      {"{key FD 00}{KEY e0 0}{key 0 1}", {key(0xFD, 0x00), key(0xE0, 0x00), key(0x00, 0x01)}},
      {"{wait 1}{WAIT 2147483647}", {wait(1), wait(2147483647)}},
      {"{wait 2}{wait 3}", {wait(2), wait(3)}},
      {"{wait 007}", {wait(7)}},
      {"é☺■", {key(0x82, 0x00), key(0x01, 0x1E), key(0xFE, 0x00)}},
  };
  for (const Row& r : rows) EXPECT_EQ(r.items, parse_ok(r.script)) << r.script;
}

TEST(ParseKeyScript, ErrorNamesTheOffendingPartAndItsOffset) {
  struct Row {
    std::string_view script;
    std::string_view error_start;  // the message must begin with this
  };
  // Offsets count bytes from the start of the script: "abc" and "{Enter}" take 3 and 7, so the bad
  // name after them is at 10. In "{{{" the first two braces type one, which leaves the
  // unterminated brace at 2. In the first invalid UTF-8 row, C3 opens a two-byte sequence that "("
  // cannot continue.
  const Row rows[] = {
      {"abc{Enter}{Ctrl+Foo}", "unknown key name \"Ctrl+Foo\" at offset 10"},
      {"{Break}", "unknown key name \"Break\" at offset 0"},
      {"{Ctrl+Alt+Del}", "unknown key name \"Ctrl+Alt+Del\" at offset 0"},
      {"x{ Enter}", "unknown key name \" Enter\" at offset 1"},
      {"{a\tb}", "unknown key name \"a\\x09b\" at offset 0"},
      {"ab{Enter", "unterminated \"{\" at offset 2"},
      {"{{{", "unterminated \"{\" at offset 2"},
      {"{}", "empty key name \"{}\" at offset 0"},
      {"{wait}", "bad wait \"{wait}\" at offset 0"},
      {"{wait 0}", "bad wait \"{wait 0}\" at offset 0"},
      {"{wait -1}", "bad wait \"{wait -1}\" at offset 0"},
      {"{wait +1}", "bad wait \"{wait +1}\" at offset 0"},
      {"{wait 2147483648}", "bad wait \"{wait 2147483648}\" at offset 0"},
      {"{wait 1x}", "bad wait \"{wait 1x}\" at offset 0"},
      {"{wait  1}", "bad wait \"{wait  1}\" at offset 0"},
      {"{wait 1 2}", "bad wait \"{wait 1 2}\" at offset 0"},
      {"{key FD}", "bad raw key \"{key FD}\" at offset 0"},
      {"{key 100 00}", "bad raw key \"{key 100 00}\" at offset 0"},
      {"{key FG 00}", "bad raw key \"{key FG 00}\" at offset 0"},
      {"{key -1 00}", "bad raw key \"{key -1 00}\" at offset 0"},
      {"{key 1 2 3}", "bad raw key \"{key 1 2 3}\" at offset 0"},
      {"ok\n", "control character U+000A at offset 2"},
      {"\t", "control character U+0009 at offset 0"},
      {"\x7F", "control character U+007F at offset 0"},
      {"a\xC3(", "invalid UTF-8 at offset 1"},
      {"x\xFF", "invalid UTF-8 at offset 1"},
      {"a€", "character \"€\" (U+20AC) at offset 1: not in code page 437"},
      {"␀", "character \"␀\" (U+2400) at offset 0: maps to byte 0"},
  };
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(parse_key_script(r.script, &error, small_cp437_map).has_value()) << r.script;
    // Only the beginning is compared, which leaves the hint after the offset free in most rows.
    // substr shortens to what is there, so a message that is too short compares unequal and does
    // not throw.
    EXPECT_EQ(r.error_start, error.substr(0, r.error_start.size())) << r.script;
    // The message must stay on one line even when the script itself holds a newline, as "ok\n"
    // does.
    EXPECT_EQ(std::string::npos, error.find('\n')) << r.script;
  }
}

TEST(ParseKeyScript, WithoutAMapOnlyAsciiIsTyped) {
  std::string error;
  EXPECT_FALSE(parse_key_script("5é", &error).has_value());
  EXPECT_EQ(
      "character \"é\" (U+00E9) at offset 1: only ASCII can be typed without a code page 437 map",
      error);
  const std::optional<KeyScript> ascii = parse_key_script("5{Enter}", &error);
  // Stops before the dereference below if the parse failed.
  ASSERT_TRUE(ascii.has_value()) << error;
  EXPECT_EQ((std::vector<ScriptItem>{key(0x35, 0x06), key(0x0D, 0x1C)}), ascii->items);
}

// With a null pointer the parser drops its message, but the missing result still reports the
// failure.
TEST(ParseKeyScript, ErrorMayBeIgnored) {
  EXPECT_FALSE(parse_key_script("{Nope}", nullptr).has_value());
  EXPECT_TRUE(parse_key_script("ok", nullptr).has_value());
}

}  // namespace
}  // namespace frontends::keyboard
