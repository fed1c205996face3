// SDL key events to PC keystrokes, in the enhanced form the keyboard BIOS keeps in its queue:
// each SDL scan code (a physical key position, whatever the layout) names a key of the PC
// keyboard, whose keystrokes come from the keyboard's table; characters come from the window
// system's text input converted to CP437, so that layouts, dead keys and AltGr work.
#ifndef FRONTENDS_WINDOW_KEY_TRANSLATOR_H_
#define FRONTENDS_WINDOW_KEY_TRANSLATOR_H_

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/keyboard/alt_numpad.h"
#include "frontends/keyboard/pause_hold.h"
#include "platform/keystroke.h"

namespace frontends::window {

// Keystrokes, and the Pause key, in the order pressed.
using KeyInputs = std::vector<keyboard::KeyInput>;

class KeyTranslator {
 public:
  // A key press or its repeat. A character key gives nothing here: its character comes with the
  // text input that follows.
  KeyInputs key_down(const SDL_Keysym& key);
  KeyInputs key_up(const SDL_Keysym& key);
  KeyInputs text_input(std::string_view utf8);

 private:
  // A chord with the right Alt key: AltGr when the text it brings differs from the key's own
  // character, Alt otherwise.
  struct RightAltChord {
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode unmodified = 0;
    std::optional<platform::Keystroke> alt_form;
  };

  KeyInputs resolve_right_alt();

  std::uint8_t pending_scan_ = 0;  // the scan code the next text input's character carries
  bool swallow_text_ = false;      // the pressed key's text input is not a character
  std::optional<RightAltChord> right_alt_;
  keyboard::AltNumpad alt_numpad_;
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_KEY_TRANSLATOR_H_
