// The keys of a `--keys` script as the run takes them: keystrokes typed into the keyboard queue
// until a {wait N}, the rest once N more figures are complete.
#ifndef FRONTENDS_KEYBOARD_SCRIPTED_KEYS_H_
#define FRONTENDS_KEYBOARD_SCRIPTED_KEYS_H_

#include <cstddef>

#include "frontends/keyboard/key_script.h"
#include "platform/keyboard.h"

namespace frontends::keyboard {

class ScriptedKeys {
 public:
  explicit ScriptedKeys(KeyScript script) : script_(std::move(script)) {}

  // Types every keystroke that is due, up to the next wait that has not passed.
  void type_due(platform::Keyboard& keyboard);
  void figure_complete() {
    if (figures_to_wait_ > 0) --figures_to_wait_;
  }
  // The script has a wait that has not passed.
  bool waiting() const { return figures_to_wait_ > 0; }
  // Every keystroke of the script has been typed (what is left is at most a wait).
  bool typed_all() const { return next_ == script_.items.size(); }

 private:
  KeyScript script_;
  std::size_t next_ = 0;
  int figures_to_wait_ = 0;
};

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_SCRIPTED_KEYS_H_
