// Alt with keypad digits, as the PC keyboard BIOS takes it: while Alt is held the digits pressed
// on the keypad make a decimal number; when Alt is released the number (its low byte) is typed as
// a character with scan code 0. Any other key pressed meanwhile breaks the number off.
#ifndef FRONTENDS_KEYBOARD_ALT_NUMPAD_H_
#define FRONTENDS_KEYBOARD_ALT_NUMPAD_H_

#include <optional>

#include "frontends/keyboard/pc_keyboard.h"
#include "platform/keystroke.h"

namespace frontends::keyboard {

class AltNumpad {
 public:
  // A key pressed other than Alt itself (nothing: a key the PC keyboard does not have). True when
  // it is a keypad digit taken into the number: it types nothing of its own then.
  bool key_down(std::optional<PcKey> key, Modifiers held);
  // Alt released: the character the digits make, if any were pressed.
  std::optional<platform::Keystroke> alt_up();

 private:
  int number_ = -1;  // the number typed so far, or -1
};

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_ALT_NUMPAD_H_
