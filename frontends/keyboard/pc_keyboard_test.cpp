// frontends/keyboard/pc_keyboard_test.cpp
// The keyboard's table against the keystrokes of the enhanced keyboard BIOS, and the US layout's
// characters and control bytes against their keys.
#include "frontends/keyboard/pc_keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

// A keystroke as a BIOS word, scan code first; "" for none.
std::string word(std::optional<Keystroke> k) {
  // The empty string keeps a chord that queues nothing apart from a queued entry of zeros: plain
  // Pause gives "", while Ctrl+Pause gives "0000".
  if (!k) return "";
  char text[8];
  // The zero padding keeps both halves in place: Ctrl+2, scan code 03h with character 0, reads
  // 0300 rather than 30.
  std::snprintf(text, sizeof text, "%02X%02X", k->scan_code, k->char_code);
  return text;
}

// Fields not named in an initializer stay false, so each constant has both locks off and at most
// one of Shift, Ctrl and Alt held. Rows with locks or combinations write their Modifiers in place.
constexpr Modifiers kPlain{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};

// The rows are a sample, not the whole keyboard: F5 or the letter b, for example, has no row, so a
// change to its entry goes unnoticed here unless a row is added.
TEST(PcKeystroke, GivesTheEnhancedBiosKeystrokes) {
  struct Row {
    const char* what;
    PcKey key;
    Modifiers modifiers;
    const char* word;
  };
  // The low byte tells apart keys that share a scan code: Ctrl with the grey Left is 73E0, with
  // keypad 4 it is 7300. Num Lock and Shift each swap the keypad's two values, so either one turns
  // 4700 into 4737 and both together give 4700 again. Caps Lock does the same to 1E61 and 1E41.
  const Row rows[] = {
      {"a", PcKey::a, kPlain, "1E61"},
      {"Shift+a", PcKey::a, kShift, "1E41"},
      {"Ctrl+a", PcKey::a, kCtrl, "1E01"},
      {"Alt+a", PcKey::a, kAlt, "1E00"},
      {"Ctrl+z", PcKey::z, kCtrl, "2C1A"},
      {"1", PcKey::digit1, kPlain, "0231"},
      {"Shift+1", PcKey::digit1, kShift, "0221"},
      {"Ctrl+1", PcKey::digit1, kCtrl, ""},
      {"Alt+1", PcKey::digit1, kAlt, "7800"},
      {"Ctrl+2", PcKey::digit2, kCtrl, "0300"},
      {"Alt+0", PcKey::digit0, kAlt, "8100"},
      {"Ctrl+6", PcKey::digit6, kCtrl, "071E"},
      {"Ctrl+minus", PcKey::minus, kCtrl, "0C1F"},
      {"Alt+equals", PcKey::equals, kAlt, "8300"},
      {"Ctrl+equals", PcKey::equals, kCtrl, ""},
      {"Shift+grave", PcKey::grave, kShift, "297E"},
      {"Ctrl+[", PcKey::left_bracket, kCtrl, "1A1B"},
      {"Alt+[", PcKey::left_bracket, kAlt, "1A00"},
      {"Ctrl+backslash", PcKey::backslash, kCtrl, "2B1C"},
      {"Alt+;", PcKey::semicolon, kAlt, "2700"},
      {"Ctrl+;", PcKey::semicolon, kCtrl, ""},
      {"Shift+/", PcKey::slash, kShift, "353F"},
      {"102nd key", PcKey::intl_backslash, kPlain, "565C"},
      {"space", PcKey::space, kPlain, "3920"},
      {"Shift+space", PcKey::space, kShift, "3920"},
      {"Ctrl+space", PcKey::space, kCtrl, "3920"},
      {"Alt+space", PcKey::space, kAlt, "3920"},
      {"Esc", PcKey::esc, kPlain, "011B"},
      {"Ctrl+Esc", PcKey::esc, kCtrl, "011B"},
      {"Alt+Esc", PcKey::esc, kAlt, "0100"},
      {"Backspace", PcKey::backspace, kPlain, "0E08"},
      {"Ctrl+Backspace", PcKey::backspace, kCtrl, "0E7F"},
      {"Alt+Backspace", PcKey::backspace, kAlt, "0E00"},
      {"Tab", PcKey::tab, kPlain, "0F09"},
      {"Shift+Tab", PcKey::tab, kShift, "0F00"},
      {"Ctrl+Tab", PcKey::tab, kCtrl, "9400"},
      {"Alt+Tab", PcKey::tab, kAlt, "A500"},
      {"Enter", PcKey::enter, kPlain, "1C0D"},
      {"Shift+Enter", PcKey::enter, kShift, "1C0D"},
      {"Ctrl+Enter", PcKey::enter, kCtrl, "1C0A"},
      {"Alt+Enter", PcKey::enter, kAlt, "1C00"},
      {"F1", PcKey::f1, kPlain, "3B00"},
      {"Shift+F1", PcKey::f1, kShift, "5400"},
      {"Ctrl+F1", PcKey::f1, kCtrl, "5E00"},
      {"Alt+F1", PcKey::f1, kAlt, "6800"},
      {"F10", PcKey::f10, kPlain, "4400"},
      {"Alt+F10", PcKey::f10, kAlt, "7100"},
      {"F11", PcKey::f11, kPlain, "8500"},
      {"Shift+F11", PcKey::f11, kShift, "8700"},
      {"Ctrl+F12", PcKey::f12, kCtrl, "8A00"},
      {"Alt+F12", PcKey::f12, kAlt, "8C00"},
      {"PrtSc", PcKey::print_screen, kPlain, ""},
      {"Ctrl+PrtSc", PcKey::print_screen, kCtrl, "7200"},
      {"Pause", PcKey::pause, kPlain, ""},
      {"Ctrl+Pause is Ctrl+Break", PcKey::pause, kCtrl, "0000"},
      {"Ctrl+ScrollLock is Ctrl+Break", PcKey::scroll_lock, kCtrl, "0000"},
      {"ScrollLock", PcKey::scroll_lock, kPlain, ""},
      {"grey Left", PcKey::left, kPlain, "4BE0"},
      {"Shift+grey Left", PcKey::left, kShift, "4BE0"},
      {"Ctrl+grey Left", PcKey::left, kCtrl, "73E0"},
      {"Alt+grey Left", PcKey::left, kAlt, "9B00"},
      {"Ctrl+grey Up", PcKey::up, kCtrl, "8DE0"},
      {"Ctrl+grey PgUp", PcKey::page_up, kCtrl, "84E0"},
      {"Ctrl+grey PgDn", PcKey::page_down, kCtrl, "76E0"},
      {"Ctrl+grey Home", PcKey::home, kCtrl, "77E0"},
      {"Ctrl+grey End", PcKey::end, kCtrl, "75E0"},
      {"Alt+grey Del", PcKey::del, kAlt, "A300"},
      {"Ctrl+grey Ins", PcKey::insert, kCtrl, "92E0"},
      {"grey Enter", PcKey::kp_enter, kPlain, "E00D"},
      {"Ctrl+grey Enter", PcKey::kp_enter, kCtrl, "E00A"},
      {"Alt+grey Enter", PcKey::kp_enter, kAlt, "A600"},
      {"grey /", PcKey::kp_divide, kPlain, "E02F"},
      {"Ctrl+grey /", PcKey::kp_divide, kCtrl, "9500"},
      {"Alt+grey /", PcKey::kp_divide, kAlt, "A400"},
      {"keypad *", PcKey::kp_multiply, kPlain, "372A"},
      {"Ctrl+keypad *", PcKey::kp_multiply, kCtrl, "9600"},
      {"keypad -", PcKey::kp_minus, kPlain, "4A2D"},
      {"Alt+keypad +", PcKey::kp_plus, kAlt, "4E00"},
      {"keypad 7", PcKey::kp_7, kPlain, "4700"},
      {"Shift+keypad 7", PcKey::kp_7, kShift, "4737"},
      {"Ctrl+keypad 7", PcKey::kp_7, kCtrl, "7700"},
      {"Alt+keypad 7 is a digit of a number", PcKey::kp_7, kAlt, ""},
      {"keypad 5", PcKey::kp_5, kPlain, "4C00"},
      {"Ctrl+keypad 5", PcKey::kp_5, kCtrl, "8F00"},
      {"keypad point", PcKey::kp_period, kPlain, "5300"},
      {"Shift+keypad point", PcKey::kp_period, kShift, "532E"},
      // Alt wins over Ctrl, and Ctrl over Shift.
      {"Ctrl+Shift+t", PcKey::t, {.shift = true, .ctrl = true}, "1414"},
      {"Ctrl+Alt+x", PcKey::x, {.ctrl = true, .alt = true}, "2D00"},
      {"Shift+Alt+F1", PcKey::f1, {.shift = true, .alt = true}, "6800"},
      {"Ctrl+Shift+2", PcKey::digit2, {.shift = true, .ctrl = true}, "0300"},
      {"Ctrl+Alt+grey Del restarts", PcKey::del, {.ctrl = true, .alt = true}, ""},
      {"Ctrl+Alt+keypad Del restarts", PcKey::kp_period, {.ctrl = true, .alt = true}, ""},
      {"Ctrl+grey Del", PcKey::del, kCtrl, "93E0"},
      // Caps Lock swaps the letters' cases only; Num Lock swaps the keypad's digits only.
      {"Caps Lock a", PcKey::a, {.caps_lock = true}, "1E41"},
      {"Caps Lock Shift+a", PcKey::a, {.shift = true, .caps_lock = true}, "1E61"},
      {"Caps Lock Ctrl+a", PcKey::a, {.ctrl = true, .caps_lock = true}, "1E01"},
      {"Caps Lock 1", PcKey::digit1, {.caps_lock = true}, "0231"},
      {"Caps Lock keypad 7", PcKey::kp_7, {.caps_lock = true}, "4700"},
      {"Num Lock keypad 7", PcKey::kp_7, {.num_lock = true}, "4737"},
      {"Num Lock Shift+keypad 7", PcKey::kp_7, {.shift = true, .num_lock = true}, "4700"},
      {"Num Lock Ctrl+keypad 4", PcKey::kp_4, {.ctrl = true, .num_lock = true}, "7300"},
      {"Num Lock keypad point", PcKey::kp_period, {.num_lock = true}, "532E"},
      {"Num Lock keypad *", PcKey::kp_multiply, {.num_lock = true}, "372A"},
      {"Num Lock grey Left", PcKey::left, {.num_lock = true}, "4BE0"},
      {"Num Lock a", PcKey::a, {.num_lock = true}, "1E61"},
  };
  // Comparing const char* with std::string goes by content, not by pointer. EXPECT_EQ lets the
  // loop go on after a mismatch, so one run reports every wrong row, with r.what naming the chord.
  for (const Row& r : rows) EXPECT_EQ(r.word, word(pc_keystroke(r.key, r.modifiers))) << r.what;
}

// The lookup is checked through pc_keystroke, so key and Shift must both be right: '@' has to come
// back as the 2 key with Shift to give 0340. The low byte of each expected word is the character
// itself.
TEST(UsKeyForChar, FindsTheKeyTheCharacterIsPrintedOn) {
  struct Row {
    char32_t c;
    const char* word;  // the keystroke of the key found, with its Shift
  };
  // Some of these characters are on two keys, and the scan code fixes which one is found: '*' is
  // 092A from Shift+8, not the keypad's 372A; '-' is 0C2D, not 4A2D; the backslash is 2B5C, not
  // the 102nd key's 565C.
  const Row rows[] = {
      {'a', "1E61"}, {'A', "1E41"},  {'z', "2C7A"}, {'1', "0231"}, {'!', "0221"},
      {'@', "0340"}, {'^', "075E"},  {'_', "0C5F"}, {'+', "0D2B"}, {'{', "1A7B"},
      {'|', "2B7C"}, {'\\', "2B5C"}, {'~', "297E"}, {'"', "2822"}, {'?', "353F"},
      {' ', "3920"}, {'/', "352F"},  {'*', "092A"}, {'-', "0C2D"}, {'.', "342E"},
  };
  for (const Row& r : rows) {
    const std::optional<KeyChord> chord = us_key_for_char(r.c);
    // ASSERT ends the test here, because dereferencing an empty optional below would be undefined
    // behaviour. The cast prints the code as a number: C++20 deletes the narrow stream's output
    // operator for char32_t.
    ASSERT_TRUE(chord.has_value()) << static_cast<int>(r.c);
    EXPECT_EQ(r.word, word(pc_keystroke(*chord))) << static_cast<int>(r.c);
  }
  // 1Fh and 7Fh lie just outside the printable range at either end. Tab is refused although the
  // keyboard has a Tab key.
  for (const char32_t c : {U'\0', U'\t', U'\x1F', U'\x7F', U'é', U'\x80'}) {
    EXPECT_FALSE(us_key_for_char(c).has_value()) << static_cast<int>(c);
  }
}

TEST(UsCtrlChordFor, IsCtrlWithTheCharacterAbove) {
  struct Row {
    std::uint8_t byte;
    const char* word;
  };
  // Adding 40h to the byte gives the character whose key is held with Ctrl: 1Eh gives 5Eh, '^', on
  // the 6 key, hence 071E. Bytes that also have a key of their own still come back as Ctrl chords:
  // 08h is Ctrl+H, 2308, not Backspace's 0E08, and 1Bh is Ctrl+[, 1A1B, not 011B from Esc.
  const Row rows[] = {
      {0x00, "0300"}, {0x01, "1E01"}, {0x08, "2308"}, {0x09, "1709"},
      {0x0D, "320D"}, {0x1A, "2C1A"}, {0x1B, "1A1B"}, {0x1C, "2B1C"},
      {0x1D, "1B1D"}, {0x1E, "071E"}, {0x1F, "0C1F"},
  };
  for (const Row& r : rows) {
    const std::optional<KeyChord> chord = us_ctrl_chord_for(r.byte);
    // The conversion to int matters in the message: a std::uint8_t would be streamed as a raw
    // character.
    ASSERT_TRUE(chord.has_value()) << int{r.byte};
    EXPECT_TRUE(chord->modifiers.ctrl) << int{r.byte};
    EXPECT_EQ(r.word, word(pc_keystroke(*chord))) << int{r.byte};
  }
  // 20h is the first value past the control bytes. 7Fh is refused too, although Ctrl+Backspace
  // yields that character, as 0E7F.
  EXPECT_FALSE(us_ctrl_chord_for(0x20).has_value());
  EXPECT_FALSE(us_ctrl_chord_for(0x7F).has_value());
}

// What the screens type for SIGINT is the keyboard's own Ctrl+Break.
TEST(CtrlBreak, IsTheKeystrokeOfCtrlPauseAndCtrlScrollLock) {
  // An empty optional never equals a value, so this also fails if no keystroke comes back, a case
  // the all-zero entry must not be confused with.
  EXPECT_EQ(pc_keystroke(PcKey::pause, Modifiers{.ctrl = true}), kCtrlBreak);
  EXPECT_EQ(pc_keystroke(PcKey::scroll_lock, Modifiers{.ctrl = true}), kCtrlBreak);
}

}  // namespace
}  // namespace frontends::keyboard
