// The hold's start and end, and their trace lines.
#include "frontends/keyboard/pause_hold.h"

#include <cstdio>

namespace frontends::keyboard {

// Keeps one flag between key presses: a Pause sets it, and the next keystroke clears it and is
// dropped instead of typed, so the trace shows only changes of state.
void PauseHold::take(const KeyInput& input, platform::Keyboard& keyboard,
                     const platform::Trace& trace) {
  if (std::holds_alternative<PauseKey>(input)) {
    if (!held_) trace.line("pause");
    held_ = true;
    return;
  }
  const platform::Keystroke k = std::get<platform::Keystroke>(input);
  if (!held_) {
    keyboard.type(k);
    return;
  }
  held_ = false;
  if (trace.enabled()) {
    char line[40];
    std::snprintf(line, sizeof line, "pause ends char=%02X scan=%02X", k.char_code, k.scan_code);
    trace.line(line);
  }
}

}  // namespace frontends::keyboard
