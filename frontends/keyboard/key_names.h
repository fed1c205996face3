// frontends/keyboard/key_names.h
// Keys named as a key script writes them ("Ctrl+Left", "F12", "Alt+X") and characters typed
// from a script, read as keys of the US enhanced PC keyboard and looked up in its table
// (pc_keyboard.h).
#ifndef FRONTENDS_KEYBOARD_KEY_NAMES_H_
#define FRONTENDS_KEYBOARD_KEY_NAMES_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keystroke.h"

namespace frontends::keyboard {

// The keystroke that types the CP437 byte `cp437` as a character: the byte itself with the scan
// code of the US-layout key that produces it (Shift included, so 'A' is scan 1E like 'a'; Enter,
// Tab, Backspace and Esc for 0D, 09, 08 and 1B; Ctrl+letter and Ctrl+\ ] ^ _ for the other control
// bytes; Ctrl+Backspace for 7F). Bytes no key produces directly (0 and 80 to FF) get scan code 0,
// as Alt+keypad entry gives them; byte 0 is therefore the break entry, so callers that type text
// must not pass it.
platform::Keystroke key_for_char(std::uint8_t cp437);

// The keystroke of the key called `name`: any of the modifiers "Shift+", "Ctrl+" and "Alt+", each
// at most once and in any order, then a key name (Enter, Esc, Tab, Backspace, Space, Left, Right,
// Up, Down, Home, End, PgUp/PageUp, PgDn/PageDown, Ins, Del, F1 to F12, Break, PrtSc) or, after
// Ctrl or Alt, a single character naming the US key it is typed on ("Ctrl+@" is Ctrl+Shift+2);
// all case-insensitive. Returns nothing for a name the keyboard has no key for, and for a chord
// the keyboard delivers no keystroke for (Ctrl+1, Break alone, Ctrl+Alt+Del).
std::optional<platform::Keystroke> key_for_name(std::string_view name);

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_KEY_NAMES_H_
