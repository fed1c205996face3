// What a keyboard layout changes in the keystrokes of the window's and the page's keys, where
// the window system names the layout's characters: Ctrl with the layout's letter, and the
// control glyphs that text input never types.
#ifndef FRONTENDS_KEYBOARD_LAYOUT_KEYS_H_
#define FRONTENDS_KEYBOARD_LAYOUT_KEYS_H_

#include <cstdint>

#include "frontends/keyboard/pc_keyboard.h"
#include "platform/keystroke.h"

namespace frontends::keyboard {

// Ctrl with a letter key gives the control code of the letter the layout puts on that key:
// `ctrl_form`, the table's keystroke for the chord, with its character code from `letter` (the
// layout's character on the key, in either case) when both are letters; otherwise `ctrl_form`.
platform::Keystroke layout_letter(PcKey key, platform::Keystroke ctrl_form, char32_t letter);

// The glyphs shown for the control codes and 7Fh are not typed as those codes: a layout's heart
// sign must not become Ctrl+C. The control keys themselves come as key presses.
inline bool is_control_glyph(std::uint8_t cp437) { return cp437 < 0x20 || cp437 == 0x7F; }

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_LAYOUT_KEYS_H_
