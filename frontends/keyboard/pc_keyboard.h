// frontends/keyboard/pc_keyboard.h
// The US enhanced (101/102-key) PC keyboard: its physical keys, and the keystroke each key puts
// in the keyboard BIOS's queue with Shift, Ctrl and Alt held and Caps Lock and Num Lock set.
// Every key source names a key and its modifiers and looks the keystroke up here: key script
// names, terminal sequences, SDL events, a browser's key codes. Knows nothing of any of them.
#ifndef FRONTENDS_KEYBOARD_PC_KEYBOARD_H_
#define FRONTENDS_KEYBOARD_PC_KEYBOARD_H_

#include <cstdint>
#include <optional>

#include "platform/keystroke.h"

namespace frontends::keyboard {

// The physical keys, named by their US legends; the grey keys of the cursor block by their
// names, the keypad's keys with kp_.
// clang-format off
enum class PcKey : std::uint8_t {
  esc,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  print_screen, scroll_lock, pause,
  grave, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0,
  minus, equals, backspace,
  tab, q, w, e, r, t, y, u, i, o, p, left_bracket, right_bracket, backslash,
  a, s, d, f, g, h, j, k, l, semicolon, apostrophe, enter,
  intl_backslash,  // the 102-key keyboard's extra key beside the left Shift
  z, x, c, v, b, n, m, comma, period, slash,
  space,
  insert, home, page_up, del, end, page_down, up, left, down, right,
  kp_divide, kp_multiply, kp_minus, kp_plus, kp_enter,
  kp_7, kp_8, kp_9, kp_4, kp_5, kp_6, kp_1, kp_2, kp_3, kp_0, kp_period,
};
// clang-format on

// What is held down and which locks are on while a key is pressed. Alt wins over Ctrl, and Ctrl
// over Shift, as in the keyboard BIOS.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;  // swaps plain and Shift on the letter keys
  bool num_lock = false;   // swaps plain and Shift on the keypad's digits and point
};

// A key with its modifiers.
struct KeyChord {
  PcKey key;
  Modifiers modifiers;
};

// `chord` with Shift, Ctrl and Alt held where `held` holds them too.
inline KeyChord also_holding(KeyChord chord, Modifiers held) {
  chord.modifiers.shift = chord.modifiers.shift || held.shift;
  chord.modifiers.ctrl = chord.modifiers.ctrl || held.ctrl;
  chord.modifiers.alt = chord.modifiers.alt || held.alt;
  return chord;
}

// The keystroke the key gives with `modifiers`, or nothing for a chord the keyboard BIOS puts no
// keystroke in the queue for (Ctrl+1, Alt+keypad digits, which type a character code when Alt
// is let go, PrtSc, Pause, Ctrl+Alt+Del).
std::optional<platform::Keystroke> pc_keystroke(PcKey key, Modifiers modifiers);
inline std::optional<platform::Keystroke> pc_keystroke(KeyChord chord) {
  return pc_keystroke(chord.key, chord.modifiers);
}

// Ctrl+Break (Ctrl+Pause): the break entry, character 0 and scan code 0. A screen types it for
// SIGINT too.
inline constexpr platform::Keystroke kCtrlBreak{0, 0};

// The key and Shift state that type the printable ASCII character `c` (20h to 7Eh) on the US
// layout, or nothing for any other character.
std::optional<KeyChord> us_key_for_char(char32_t c);

// The Ctrl chord that a control byte (00h to 1Fh) stands for in ASCII: Ctrl with the key of the
// character 40h above it ("Ctrl+@" for 00h, Ctrl+A for 01h, Ctrl+_ for 1Fh), or nothing.
std::optional<KeyChord> us_ctrl_chord_for(std::uint8_t control_byte);

// True when a keystroke is a typed character (20h to 7Eh) that a window system's text input
// should supply, layout and all, rather than the table.
inline bool is_typed_character(platform::Keystroke k) {
  return k.char_code >= 0x20 && k.char_code < 0x7F;
}

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_PC_KEYBOARD_H_
