// frontends/keyboard/key_names_test.cpp
// Key names and typed characters against the codes an enhanced BIOS read delivers.
#include "frontends/keyboard/key_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

// Pins down how key names and typed bytes turn into keystrokes, by comparing key_for_name and
// key_for_char with tables of expected codes. Both sides of a comparison pass through hex, so a
// failure shows readable codes, character code first: 0D/1C for Enter. Accepted names are compared
// code by code, while for refused names only the absence of a result counts. The character tests
// check chosen bytes and then sweep the ASCII range.
std::string hex(const Keystroke& k) {
  // Two digits, a slash and two digits take five characters plus the terminator, since each code
  // is a single byte.
  char text[8];
  std::snprintf(text, sizeof text, "%02X/%02X", k.char_code, k.scan_code);
  return text;
}

TEST(KeyForName, GivesTheEnhancedBiosCodes) {
  struct Row {
    const char* name;
    std::uint8_t char_code;
    std::uint8_t scan_code;
  };
  // Ctrl with a letter gives the letter's place in the alphabet: Ctrl+Z expects 1A, which is 26.
  // Ctrl+T reads 14/14 because T is the 20th letter and its key's scan code also happens to be 14
  // hex.
  const Row rows[] = {
      {"Enter", 0x0D, 0x1C},
      {"Esc", 0x1B, 0x01},
      {"Tab", 0x09, 0x0F},
      {"Backspace", 0x08, 0x0E},
      {"Space", 0x20, 0x39},
      {"Left", 0xE0, 0x4B},
      {"Right", 0xE0, 0x4D},
      {"Up", 0xE0, 0x48},
      {"Down", 0xE0, 0x50},
      {"Home", 0xE0, 0x47},
      {"End", 0xE0, 0x4F},
      {"PgUp", 0xE0, 0x49},
      {"PageUp", 0xE0, 0x49},
      {"PgDn", 0xE0, 0x51},
      {"PageDown", 0xE0, 0x51},
      {"Ins", 0xE0, 0x52},
      {"Del", 0xE0, 0x53},
      {"F1", 0x00, 0x3B},
      {"F10", 0x00, 0x44},
      {"F11", 0x00, 0x85},
      {"F12", 0x00, 0x86},
      {"Shift+F1", 0x00, 0x54},
      {"Shift+F10", 0x00, 0x5D},
      {"Shift+F11", 0x00, 0x87},
      {"Shift+F12", 0x00, 0x88},
      {"Ctrl+F1", 0x00, 0x5E},
      {"Ctrl+F10", 0x00, 0x67},
      {"Ctrl+F11", 0x00, 0x89},
      {"Ctrl+F12", 0x00, 0x8A},
      {"Alt+F1", 0x00, 0x68},
      {"Alt+F10", 0x00, 0x71},
      {"Alt+F11", 0x00, 0x8B},
      {"Alt+F12", 0x00, 0x8C},
      {"Shift+Tab", 0x00, 0x0F},
      {"Ctrl+Enter", 0x0A, 0x1C},
      {"Ctrl+Backspace", 0x7F, 0x0E},
      {"Ctrl+Break", 0x00, 0x00},
      {"Ctrl+PrtSc", 0x00, 0x72},
      {"Ctrl+Left", 0xE0, 0x73},
      {"Ctrl+Right", 0xE0, 0x74},
      {"Ctrl+End", 0xE0, 0x75},
      {"Ctrl+PgDn", 0xE0, 0x76},
      {"Ctrl+Home", 0xE0, 0x77},
      {"Ctrl+PgUp", 0xE0, 0x84},
      {"Ctrl+PageUp", 0xE0, 0x84},
      {"Alt+Left", 0x00, 0x9B},
      {"Alt+Enter", 0x00, 0x1C},
      {"Alt+Esc", 0x00, 0x01},
      {"Ctrl+A", 0x01, 0x1E},
      {"Ctrl+C", 0x03, 0x2E},
      {"Ctrl+T", 0x14, 0x14},
      {"Ctrl+Z", 0x1A, 0x2C},
      {"Alt+A", 0x00, 0x1E},
      {"Alt+X", 0x00, 0x2D},
      {"Alt+Q", 0x00, 0x10},
      {"Alt+M", 0x00, 0x32},
      {"Alt+1", 0x00, 0x78},
      {"Alt+9", 0x00, 0x80},
      {"Alt+0", 0x00, 0x81},
      {"Alt+-", 0x00, 0x82},
      {"Alt+=", 0x00, 0x83},
      {"Alt+;", 0x00, 0x27},
      {"Ctrl+2", 0x00, 0x03},
      {"Ctrl+@", 0x00, 0x03},
      {"Ctrl+6", 0x1E, 0x07},
      {"Ctrl+^", 0x1E, 0x07},
      {"Ctrl+-", 0x1F, 0x0C},
      {"Ctrl+_", 0x1F, 0x0C},
      {"Ctrl+[", 0x1B, 0x1A},
      {"Ctrl+\\", 0x1C, 0x2B},
      {"Ctrl+]", 0x1D, 0x1B},
      // The space bar types a blank whatever is held; Shift changes nothing on Enter.
      {"Ctrl+Space", 0x20, 0x39},
      {"Alt+Space", 0x20, 0x39},
      {"Shift+Enter", 0x0D, 0x1C},
      // A shifted character names its key with Shift; Alt wins over Ctrl, Ctrl over Shift.
      {"Alt+{", 0x00, 0x1A},
      {"Alt+!", 0x00, 0x78},
      {"Ctrl+Alt+X", 0x00, 0x2D},
      {"Alt+Ctrl+X", 0x00, 0x2D},
      {"Ctrl+Shift+T", 0x14, 0x14},
      {"Shift+Alt+F1", 0x00, 0x68},
      {"Shift+Ctrl+Left", 0xE0, 0x73},
      {"Shift+Left", 0xE0, 0x4B},
      {"Ctrl+Tab", 0x00, 0x94},
      {"Alt+Tab", 0x00, 0xA5},
      {"Alt+Backspace", 0x00, 0x0E},
      {"Ctrl+Up", 0xE0, 0x8D},
      {"Alt+Del", 0x00, 0xA3},
      // Names and modifiers ignore case.
      {"enter", 0x0D, 0x1C},
      {"CTRL+LEFT", 0xE0, 0x73},
      {"ctrl+a", 0x01, 0x1E},
      {"aLt+x", 0x00, 0x2D},
      {"f12", 0x00, 0x86},
      {"Ctrl+pageup", 0xE0, 0x84},
  };
  for (const Row& r : rows) {
    const std::optional<Keystroke> key = key_for_name(r.name);
    // The next line dereferences the key, so a missing one must end the test here; the rows after
    // it then go unchecked.
    ASSERT_TRUE(key.has_value()) << r.name;
    EXPECT_EQ(hex(Keystroke{r.char_code, r.scan_code}), hex(*key)) << r.name;
  }
}

// Ctrl+Alt+Del has no keystroke because it restarts the machine, and Break and PrtSc yield one
// only under Ctrl. Names are also refused for a repeated modifier, nothing after the plus sign, a
// function key outside 1 to 12 or written with a leading zero, and a blank at either end.
TEST(KeyForName, RefusesWhatTheKeyboardDoesNotDeliver) {
  const char* const names[] = {
      "",
      "Foo",
      "Ctrl+Foo",
      "Break",
      "PrtSc",
      "Ctrl+Alt+Del",
      "Alt+Ctrl+Del",
      "Ctrl+Ctrl+A",
      "Ctrl+Shift+Ctrl+A",
      "Shift+1",
      "Ctrl+",
      "Alt+",
      "Ctrl++",
      "F0",
      "F01",
      "F13",
      "F1x",
      "Ctrl+1",
      "Shift+a",
      "a",
      "Ctrl+=",
      "Alt+PrtSc",
      "Shift+Break",
      "Ctrl+é",
      " Enter",
      "Enter ",
  };
  // The quotes make the empty name and the stray blanks visible in a failure message.
  for (const char* name : names) EXPECT_FALSE(key_for_name(name).has_value()) << '"' << name << '"';
}

TEST(KeyForChar, TypesOnTheUsLayoutKey) {
  struct Row {
    std::uint8_t byte;
    std::uint8_t scan_code;
  };
  // Characters that share a key share its scan code, as 1 and ! do with 02. Control bytes with a
  // key of their own use it: 0D expects Enter's 1C, not the M key's 32. 0A expects 24, the J key,
  // so it is typed as Ctrl+J and not as Ctrl+Enter.
  const Row rows[] = {
      {'a', 0x1E},
      {'A', 0x1E},
      {'z', 0x2C},
      {'Z', 0x2C},
      {'1', 0x02},
      {'!', 0x02},
      {'5', 0x06},
      {'0', 0x0B},
      {' ', 0x39},
      {'{', 0x1A},
      {'}', 0x1B},
      {'~', 0x29},
      {'|', 0x2B},
      {'?', 0x35},
      {'"', 0x28},
      {0x0D, 0x1C},
      {0x09, 0x0F},
      {0x08, 0x0E},
      {0x1B, 0x01},
      {0x01, 0x1E},
      {0x03, 0x2E},
      {0x0A, 0x24},
      {0x1A, 0x2C},
      {0x1C, 0x2B},
      {0x1D, 0x1B},
      {0x1E, 0x07},
      {0x1F, 0x0C},
      {0x7F, 0x0E},
      // No key types these directly: Alt+keypad entry, scan code 0.
      {0x00, 0x00},
      {0x80, 0x00},
      {0x82, 0x00},
      {0xE0, 0x00},
      {0xF0, 0x00},
      {0xFF, 0x00},
  };
  for (const Row& r : rows) {
    // Braced to int because a uint8_t would print as a character.
    EXPECT_EQ(hex(Keystroke{r.byte, r.scan_code}), hex(key_for_char(r.byte))) << int{r.byte};
  }
}

TEST(KeyForChar, EveryAsciiByteButZeroHasAKey) {
  for (int byte = 0x01; byte <= 0x7F; ++byte) {
    const Keystroke key = key_for_char(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(byte, key.char_code) << byte;
    // Scan code 0 stands for Alt+keypad entry, so a nonzero one shows that a key types the byte.
    EXPECT_NE(0, key.scan_code) << byte;
  }
}

}  // namespace
}  // namespace frontends::keyboard
