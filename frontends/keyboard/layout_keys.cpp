// The layout's letter under Ctrl.
#include "frontends/keyboard/layout_keys.h"

#include <optional>

namespace frontends::keyboard {

// Swaps the character code of a Ctrl chord for the control code of the layout's letter, z or Z
// giving 1A, while the scan code stays that of the physical key.
platform::Keystroke layout_letter(PcKey key, platform::Keystroke ctrl_form, char32_t letter) {
  const std::optional<platform::Keystroke> own = pc_keystroke(key, {});
  const bool letter_key = own && own->char_code >= 'a' && own->char_code <= 'z';
  const char32_t lower = letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
  if (letter_key && lower >= 'a' && lower <= 'z')
    ctrl_form.char_code = static_cast<std::uint8_t>(lower - 'a' + 1);
  return ctrl_form;
}

}  // namespace frontends::keyboard
