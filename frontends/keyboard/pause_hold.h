// The PC's Pause key, as the keyboard BIOS keeps it: Pause holds the machine (the program stops
// where it is, the screen stays as it is) until the next key, which only ends the hold: the
// program never sees it, Ctrl+Break included. Each screen that can receive the key gives every
// key press to its PauseHold, and while the hold lasts serves its window or terminal without
// going back to the program.
#ifndef FRONTENDS_KEYBOARD_PAUSE_HOLD_H_
#define FRONTENDS_KEYBOARD_PAUSE_HOLD_H_

#include <variant>

#include "frontends/keyboard/pc_keyboard.h"
#include "platform/keyboard.h"
#include "platform/keystroke.h"
#include "platform/trace.h"

namespace frontends::keyboard {

// The Pause key without Ctrl (with Ctrl it is Ctrl+Break), which puts no keystroke in the queue.
struct PauseKey {
  friend bool operator==(PauseKey, PauseKey) = default;
};

// What a key press gives the keyboard BIOS: a keystroke for its queue, or the Pause.
using KeyInput = std::variant<platform::Keystroke, PauseKey>;

// Whether `chord` is the Pause: the Pause key without Ctrl (pc_keystroke has no keystroke for it).
inline bool is_pause(KeyChord chord) { return chord.key == PcKey::pause && !chord.modifiers.ctrl; }

class PauseHold {
 public:
  // The Pause begins a hold (the trace line "pause"); during one, the next keystroke ends it
  // ("pause ends char=<hex> scan=<hex>") and goes no further, and a Pause again changes nothing;
  // otherwise the keystroke goes into `keyboard`'s queue.
  void take(const KeyInput& input, platform::Keyboard& keyboard, const platform::Trace& trace);
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_PAUSE_HOLD_H_
