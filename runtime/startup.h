// start_program: the start-up sequence between DOS and the first step of the main routine.
#ifndef RUNTIME_STARTUP_H_
#define RUNTIME_STARTUP_H_

#include "runtime/runtime.h"

namespace runtime {

using MainRoutine = void (*)(Runtime& rt);

// Runs the start-up sequence, then `main_routine`, and returns the exit status of whichever
// ending the run took. Running past the end of the main routine is a normal end.
int start_program(Runtime& rt, MainRoutine main_routine);

}  // namespace runtime

#endif  // RUNTIME_STARTUP_H_
