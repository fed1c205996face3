// frontends/keyboard/pc_keyboard.cpp
// The keyboard BIOS's table of keystrokes, one row per physical key, and the rules around it:
// Alt over Ctrl over Shift, the locks, Ctrl+Alt+Del.
#include "frontends/keyboard/pc_keyboard.h"

#include <array>
#include <cstddef>

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

// A keystroke as the BIOS keeps it: scan code high, character code low.
using Word = std::uint16_t;
constexpr Word kNone = 0xFFFF;  // the chord puts nothing in the queue

// Grey keys carry E0h as their character code (and grey Enter and / as their scan code);
// Alt chords carry 00h.
struct KeyRow {
  PcKey key;
  Word plain, shift, ctrl, alt;
};

constexpr Word word(std::uint8_t scan, std::uint8_t character) {
  return static_cast<Word>(scan << 8 | character);
}

// A letter: Ctrl gives its control code, Alt its scan code alone.
constexpr KeyRow letter(PcKey key, std::uint8_t scan, char lower) {
  const auto c = static_cast<std::uint8_t>(lower);
  return {key, word(scan, c), word(scan, static_cast<std::uint8_t>(c - 0x20)),
          word(scan, static_cast<std::uint8_t>(c - 0x60)), word(scan, 0)};
}

// A key that types `plain` and `shifted`; `ctrl` is its control code, if it has one.
constexpr KeyRow typing(PcKey key, std::uint8_t scan, char plain, char shifted, Word ctrl,
                        Word alt) {
  return {key, word(scan, static_cast<std::uint8_t>(plain)),
          word(scan, static_cast<std::uint8_t>(shifted)), ctrl, alt};
}

// A key of the top row: Alt gives a scan code of its own, 78h to 83h.
constexpr KeyRow top_row(PcKey key, std::uint8_t scan, char plain, char shifted,
                         std::uint8_t alt_scan, Word ctrl = kNone) {
  return typing(key, scan, plain, shifted, ctrl, word(alt_scan, 0));
}

// A key without characters: one scan code for each chord.
constexpr KeyRow extended(PcKey key, std::uint8_t plain, std::uint8_t shift, std::uint8_t ctrl,
                          std::uint8_t alt) {
  return {key, word(plain, 0), word(shift, 0), word(ctrl, 0), word(alt, 0)};
}

// A grey key of the cursor block: E0h alone, with Shift and with Ctrl.
constexpr KeyRow grey(PcKey key, std::uint8_t scan, std::uint8_t ctrl, std::uint8_t alt) {
  return {key, word(scan, 0xE0), word(scan, 0xE0), word(ctrl, 0xE0), word(alt, 0)};
}

// A keypad key of the digit block: the cursor key alone, the digit with Shift (Num Lock swaps
// them). With Alt it is a digit of an Alt+keypad number, which no table holds.
constexpr KeyRow keypad(PcKey key, std::uint8_t scan, char digit, std::uint8_t ctrl) {
  return {key, word(scan, 0), word(scan, static_cast<std::uint8_t>(digit)), word(ctrl, 0), kNone};
}

// clang-format off
constexpr std::array kRows = {
    KeyRow{PcKey::esc, 0x011B, 0x011B, 0x011B, 0x0100},
    extended(PcKey::f1, 0x3B, 0x54, 0x5E, 0x68),
    extended(PcKey::f2, 0x3C, 0x55, 0x5F, 0x69),
    extended(PcKey::f3, 0x3D, 0x56, 0x60, 0x6A),
    extended(PcKey::f4, 0x3E, 0x57, 0x61, 0x6B),
    extended(PcKey::f5, 0x3F, 0x58, 0x62, 0x6C),
    extended(PcKey::f6, 0x40, 0x59, 0x63, 0x6D),
    extended(PcKey::f7, 0x41, 0x5A, 0x64, 0x6E),
    extended(PcKey::f8, 0x42, 0x5B, 0x65, 0x6F),
    extended(PcKey::f9, 0x43, 0x5C, 0x66, 0x70),
    extended(PcKey::f10, 0x44, 0x5D, 0x67, 0x71),
    extended(PcKey::f11, 0x85, 0x87, 0x89, 0x8B),
    extended(PcKey::f12, 0x86, 0x88, 0x8A, 0x8C),
    // PrtSc prints the screen and Pause pauses: no keystroke. Ctrl+Pause is Ctrl+Break, the
    // break entry; Ctrl+ScrollLock too, where the older keyboards had Break.
    KeyRow{PcKey::print_screen, kNone, kNone, 0x7200, kNone},
    KeyRow{PcKey::scroll_lock, kNone, kNone, 0x0000, kNone},
    KeyRow{PcKey::pause, kNone, kNone, 0x0000, kNone},
    typing(PcKey::grave, 0x29, '`', '~', kNone, 0x2900),
    top_row(PcKey::digit1, 0x02, '1', '!', 0x78),
    top_row(PcKey::digit2, 0x03, '2', '@', 0x79, 0x0300),
    top_row(PcKey::digit3, 0x04, '3', '#', 0x7A),
    top_row(PcKey::digit4, 0x05, '4', '$', 0x7B),
    top_row(PcKey::digit5, 0x06, '5', '%', 0x7C),
    top_row(PcKey::digit6, 0x07, '6', '^', 0x7D, 0x071E),
    top_row(PcKey::digit7, 0x08, '7', '&', 0x7E),
    top_row(PcKey::digit8, 0x09, '8', '*', 0x7F),
    top_row(PcKey::digit9, 0x0A, '9', '(', 0x80),
    top_row(PcKey::digit0, 0x0B, '0', ')', 0x81),
    top_row(PcKey::minus, 0x0C, '-', '_', 0x82, 0x0C1F),
    top_row(PcKey::equals, 0x0D, '=', '+', 0x83),
    KeyRow{PcKey::backspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    KeyRow{PcKey::tab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    letter(PcKey::q, 0x10, 'q'),
    letter(PcKey::w, 0x11, 'w'),
    letter(PcKey::e, 0x12, 'e'),
    letter(PcKey::r, 0x13, 'r'),
    letter(PcKey::t, 0x14, 't'),
    letter(PcKey::y, 0x15, 'y'),
    letter(PcKey::u, 0x16, 'u'),
    letter(PcKey::i, 0x17, 'i'),
    letter(PcKey::o, 0x18, 'o'),
    letter(PcKey::p, 0x19, 'p'),
    typing(PcKey::left_bracket, 0x1A, '[', '{', 0x1A1B, 0x1A00),
    typing(PcKey::right_bracket, 0x1B, ']', '}', 0x1B1D, 0x1B00),
    typing(PcKey::backslash, 0x2B, '\\', '|', 0x2B1C, 0x2B00),
    letter(PcKey::a, 0x1E, 'a'),
    letter(PcKey::s, 0x1F, 's'),
    letter(PcKey::d, 0x20, 'd'),
    letter(PcKey::f, 0x21, 'f'),
    letter(PcKey::g, 0x22, 'g'),
    letter(PcKey::h, 0x23, 'h'),
    letter(PcKey::j, 0x24, 'j'),
    letter(PcKey::k, 0x25, 'k'),
    letter(PcKey::l, 0x26, 'l'),
    typing(PcKey::semicolon, 0x27, ';', ':', kNone, 0x2700),
    typing(PcKey::apostrophe, 0x28, '\'', '"', kNone, 0x2800),
    KeyRow{PcKey::enter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    typing(PcKey::intl_backslash, 0x56, '\\', '|', kNone, kNone),
    letter(PcKey::z, 0x2C, 'z'),
    letter(PcKey::x, 0x2D, 'x'),
    letter(PcKey::c, 0x2E, 'c'),
    letter(PcKey::v, 0x2F, 'v'),
    letter(PcKey::b, 0x30, 'b'),
    letter(PcKey::n, 0x31, 'n'),
    letter(PcKey::m, 0x32, 'm'),
    typing(PcKey::comma, 0x33, ',', '<', kNone, 0x3300),
    typing(PcKey::period, 0x34, '.', '>', kNone, 0x3400),
    typing(PcKey::slash, 0x35, '/', '?', kNone, 0x3500),
    // The space bar types a blank whatever is held.
    KeyRow{PcKey::space, 0x3920, 0x3920, 0x3920, 0x3920},
    grey(PcKey::insert, 0x52, 0x92, 0xA2),
    grey(PcKey::home, 0x47, 0x77, 0x97),
    grey(PcKey::page_up, 0x49, 0x84, 0x99),
    grey(PcKey::del, 0x53, 0x93, 0xA3),
    grey(PcKey::end, 0x4F, 0x75, 0x9F),
    grey(PcKey::page_down, 0x51, 0x76, 0xA1),
    grey(PcKey::up, 0x48, 0x8D, 0x98),
    grey(PcKey::left, 0x4B, 0x73, 0x9B),
    grey(PcKey::down, 0x50, 0x91, 0xA0),
    grey(PcKey::right, 0x4D, 0x74, 0x9D),
    // Grey / and grey Enter carry E0h as their scan code.
    KeyRow{PcKey::kp_divide, 0xE02F, 0xE02F, 0x9500, 0xA400},
    KeyRow{PcKey::kp_multiply, 0x372A, 0x372A, 0x9600, 0x3700},
    KeyRow{PcKey::kp_minus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    KeyRow{PcKey::kp_plus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    KeyRow{PcKey::kp_enter, 0xE00D, 0xE00D, 0xE00A, 0xA600},
    keypad(PcKey::kp_7, 0x47, '7', 0x77),
    keypad(PcKey::kp_8, 0x48, '8', 0x8D),
    keypad(PcKey::kp_9, 0x49, '9', 0x84),
    keypad(PcKey::kp_4, 0x4B, '4', 0x73),
    keypad(PcKey::kp_5, 0x4C, '5', 0x8F),
    keypad(PcKey::kp_6, 0x4D, '6', 0x74),
    keypad(PcKey::kp_1, 0x4F, '1', 0x75),
    keypad(PcKey::kp_2, 0x50, '2', 0x91),
    keypad(PcKey::kp_3, 0x51, '3', 0x76),
    keypad(PcKey::kp_0, 0x52, '0', 0x92),
    keypad(PcKey::kp_period, 0x53, '.', 0x93),
};
// clang-format on

// Row i is the row of the key whose enumerator is i.
constexpr bool rows_in_key_order() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (static_cast<std::size_t>(kRows[i].key) != i) return false;
  }
  return kRows.back().key == PcKey::kp_period;
}
static_assert(rows_in_key_order());

const KeyRow& row(PcKey key) { return kRows[static_cast<std::size_t>(key)]; }

bool is_letter(PcKey key) {
  const Word plain = row(key).plain;
  return (plain & 0xFF) >= 'a' && (plain & 0xFF) <= 'z';
}

bool is_keypad_digit(PcKey key) { return key >= PcKey::kp_7 && key <= PcKey::kp_period; }

bool is_delete(PcKey key) { return key == PcKey::del || key == PcKey::kp_period; }

}  // namespace

std::optional<Keystroke> pc_keystroke(PcKey key, Modifiers m) {
  const KeyRow& r = row(key);
  // Ctrl+Alt+Del restarts the machine.
  if (m.alt && m.ctrl && is_delete(key)) return std::nullopt;
  bool shifted = m.shift;
  if ((m.caps_lock && is_letter(key)) || (m.num_lock && is_keypad_digit(key))) shifted = !shifted;
  const Word w = m.alt ? r.alt : m.ctrl ? r.ctrl : shifted ? r.shift : r.plain;
  if (w == kNone) return std::nullopt;
  return Keystroke{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)};
}

std::optional<KeyChord> us_key_for_char(char32_t c) {
  if (c < 0x20 || c >= 0x7F) return std::nullopt;
  // The keys of the main block come first, and the backslash key before the 102nd key, which
  // types the same: each character finds the US key it is printed on.
  for (const KeyRow& r : kRows) {
    if (r.key > PcKey::space) break;
    if ((r.plain & 0xFF) == c) return KeyChord{r.key, {}};
    if ((r.shift & 0xFF) == c) return KeyChord{r.key, Modifiers{.shift = true}};
  }
  return std::nullopt;
}

std::optional<KeyChord> us_ctrl_chord_for(std::uint8_t control_byte) {
  if (control_byte >= 0x20) return std::nullopt;
  // 00h is Ctrl+@ and 1Eh Ctrl+^, each with Shift; the letters are named lower case.
  char32_t c = control_byte + 0x40;
  if (c >= 'A' && c <= 'Z') c += 0x20;
  std::optional<KeyChord> chord = us_key_for_char(c);
  if (chord) chord->modifiers.ctrl = true;
  return chord;
}

}  // namespace frontends::keyboard
