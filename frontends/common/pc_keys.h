// frontends/common/pc_keys.h
// The keystrokes a US-layout enhanced (101/102-key) PC keyboard delivers through the enhanced BIOS
// read, for a typed character and for a named key such as "Ctrl+Left". Front ends map host key
// events with these.
#ifndef FRONTENDS_COMMON_PC_KEYS_H_
#define FRONTENDS_COMMON_PC_KEYS_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keystroke.h"

namespace frontends {

// The keystroke that types the CP437 byte `cp437` as a character: the byte itself with the scan
// code of the US-layout key that produces it (Shift included, so 'A' is scan 1E like 'a'; Enter,
// Tab, Backspace and Esc for 0D, 09, 08 and 1B; Ctrl+letter and Ctrl+\ ] ^ _ for the other control
// bytes; Ctrl+Backspace for 7F). Bytes no key produces directly (0 and 80 to FF) get scan code 0,
// as Alt+keypad entry gives them; byte 0 is therefore the break entry, so callers that type text
// must not pass it.
platform::Keystroke key_for_char(std::uint8_t cp437);

// The keystroke of the key called `name`: at most one modifier "Shift+", "Ctrl+" or "Alt+", then a
// key name (Enter, Esc, Tab, Backspace, Space, Left, Right, Up, Down, Home, End, PgUp/PageUp,
// PgDn/PageDown, Ins, Del, F1 to F12, Break, PrtSc) or a single key character; all
// case-insensitive. The grey cursor keys carry character code E0. Returns nothing for a name, or a
// combination, that the keyboard does not deliver.
std::optional<platform::Keystroke> key_for_name(std::string_view name);

}  // namespace frontends

#endif  // FRONTENDS_COMMON_PC_KEYS_H_
