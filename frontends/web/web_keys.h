// Browser key events to PC keystrokes. KeyboardEvent.code names the physical key; it is mapped to
// the PC key in the same place plus the modifiers held, and the codes come from the PC keyboard's
// tables. Characters come from KeyboardEvent.key, so the user's layout types its own characters.
#ifndef FRONTENDS_WEB_WEB_KEYS_H_
#define FRONTENDS_WEB_WEB_KEYS_H_

#include <optional>
#include <string_view>

#include "platform/keystroke.h"

namespace frontends {

// The parts of a `keydown` event the keystroke depends on.
struct WebKeyEvent {
  std::string_view code;  // KeyboardEvent.code: "KeyA", "ArrowLeft", "Numpad7" ...
  std::string_view key;   // KeyboardEvent.key: "a", "ArrowLeft", "Home" ...
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool alt_graph = false;  // getModifierState("AltGraph"): the key types its character
};

// The PC key at the place of `code`, by the name the PC keyboard's tables know it by ("a",
// "Left", "F1"), or an empty name. A keypad key is named by what it does (`key`) when that is a
// cursor key (NumLock off); its characters (NumLock on) have no name in those tables.
std::string_view pc_key_name(std::string_view code, std::string_view key);

// The keystroke a key press types, or nothing (a modifier alone, a chord with no codes).
std::optional<platform::Keystroke> web_keystroke(const WebKeyEvent& event);

}  // namespace frontends

#endif  // FRONTENDS_WEB_WEB_KEYS_H_
