// The one-keystroke look-ahead shared by the key poll and the line editor: a check takes a
// waiting keystroke out of the keyboard queue into the slot; consuming it empties the slot.
#ifndef RUNTIME_KEY_LOOKAHEAD_H_
#define RUNTIME_KEY_LOOKAHEAD_H_

#include <optional>

#include "platform/keystroke.h"
#include "runtime/runtime.h"

namespace runtime {

// True when a keystroke waits (in the slot, or in the queue, which then fills the slot).
bool keystroke_waiting(Runtime& rt);
// The trace line of a keystroke the program takes.
void trace_keystroke(Runtime& rt, platform::Keystroke k);
// Takes the waiting keystroke. REQUIRES: keystroke_waiting(rt).
platform::Keystroke take_keystroke(Runtime& rt);
// Waits for a keystroke and takes it.
platform::Keystroke wait_keystroke(Runtime& rt);

}  // namespace runtime

#endif  // RUNTIME_KEY_LOOKAHEAD_H_
