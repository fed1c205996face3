// frontends/keyboard/key_script.h
// The `--keys` script: keystrokes typed ahead, written as text with {Name} keys, {key CC SS} raw
// keystrokes and {wait N} pauses of N figures. Every front end reads it the same way.
#ifndef FRONTENDS_KEYBOARD_KEY_SCRIPT_H_
#define FRONTENDS_KEYBOARD_KEY_SCRIPT_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/keyboard/key_names.h"
#include "platform/keystroke.h"

namespace frontends::keyboard {

// Either a keystroke or a wait.
struct ScriptItem {
  platform::Keystroke key;
  int wait_figures = 0;  // > 0: a {wait N}; key unused
  friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

struct KeyScript {
  std::vector<ScriptItem> items;
};

// Maps a non-ASCII character to its CP437 byte, or nothing when CP437 has no such character.
using Cp437Map = std::function<std::optional<std::uint8_t>(char32_t)>;

// Parses `script` (UTF-8):
//   - a printable character types itself on its US-layout key (key_for_char); non-ASCII
//     characters go through `to_cp437` first, and without a map they are errors; control
//     characters are errors (write {Enter}, {Tab} ...);
//   - "{{" types "{"; a "}" outside braces is a plain character, so "}}" types two of them;
//   - {Name} is a named key with optional modifiers, as key_for_name reads it: {Enter},
//     {Ctrl+Left}, {Ctrl+Alt+X};
//   - {key CC SS} is the raw keystroke with character code CC and scan code SS, 1 or 2 hex
//     digits each;
//   - {wait N}: the keystrokes after it arrive only once N more figures are complete,
//     1 <= N <= INT_MAX.
// Words inside braces are case-insensitive and separated by one blank.
// On a bad script returns nothing and, when `error` is not null, sets it to one line naming the
// offending part and its byte offset in the script, e.g.
// `unknown key name "Ctrl+Foo" at offset 12`.
std::optional<KeyScript> parse_key_script(std::string_view script, std::string* error);
std::optional<KeyScript> parse_key_script(std::string_view script, std::string* error,
                                          const Cp437Map& to_cp437);

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_KEY_SCRIPT_H_
