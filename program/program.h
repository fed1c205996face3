// The drawing program: asks how big the circles should be, then draws ring pairs until a key is
// pressed.
#ifndef PROGRAM_PROGRAM_H_
#define PROGRAM_PROGRAM_H_

#include "runtime/runtime.h"

namespace program {

inline constexpr const char* kPrompt = "How big do you want the circles";

// Whether the main routine skips the rings of a figure that cannot put a pixel on the screen.
// The run is the same either way, only faster with the cut; `off` is there to check that.
enum class RingCut { on, off };

// The main routine. It ends the program itself (it never returns normally).
void main_routine(runtime::Runtime& rt, RingCut cut = RingCut::on);

// Start-up, then the main routine: the exit status of the run.
int run(runtime::Runtime& rt, RingCut cut = RingCut::on);

}  // namespace program

#endif  // PROGRAM_PROGRAM_H_
