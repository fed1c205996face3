// Browser key events to PC keystrokes. KeyboardEvent.code names the physical key: it is mapped
// to the PC key in the same place plus the modifiers held, and the keystroke is looked up in the
// PC keyboard's table. Characters come from KeyboardEvent.key, so the user's layout types its own
// characters; Ctrl with a letter gives the layout's letter, as in the window. Alt with keypad
// digits types a character code when Alt is released, as in the window too.
#ifndef FRONTENDS_WEB_WEB_KEYS_H_
#define FRONTENDS_WEB_WEB_KEYS_H_

#include <optional>
#include <string_view>

#include "frontends/keyboard/alt_numpad.h"
#include "frontends/keyboard/pause_hold.h"
#include "frontends/keyboard/pc_keyboard.h"
#include "platform/keystroke.h"

namespace frontends::web {

// The parts of a `keydown` or `keyup` event the keystroke depends on.
struct WebKeyEvent {
  std::string_view code;  // KeyboardEvent.code: "KeyA", "ArrowLeft", "Numpad7"; empty from an
                          // on-screen keyboard, whose keys go by their key
  std::string_view key;   // KeyboardEvent.key: "a", "ArrowLeft", "Home" ...
  keyboard::Modifiers modifiers;
  bool alt_graph = false;  // getModifierState("AltGraph"): the key types its layout's character
};

// The PC key at the place KeyboardEvent.code names, or nothing.
std::optional<keyboard::PcKey> web_pc_key(std::string_view code);

// The keystroke a key press types, or nothing (a modifier alone, a chord with no keystroke).
std::optional<platform::Keystroke> web_keystroke(const WebKeyEvent& event);

// The page's key events in the order they came: presses, and releases of Alt, which end an Alt
// with keypad digits. A press gives its keystroke, the Pause, or nothing.
class WebKeyboard {
 public:
  std::optional<keyboard::KeyInput> key_down(const WebKeyEvent& event);
  std::optional<platform::Keystroke> key_up(const WebKeyEvent& event);

 private:
  keyboard::AltNumpad alt_numpad_;
};

}  // namespace frontends::web

#endif  // FRONTENDS_WEB_WEB_KEYS_H_
