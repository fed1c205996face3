// The exit list: the key prompt after an error or a break, then the display put back as it was
// found at start.
#ifndef RUNTIME_EXIT_LIST_H_
#define RUNTIME_EXIT_LIST_H_

#include "runtime/runtime.h"

namespace runtime {

void run_exit_list(Runtime& rt);

}  // namespace runtime

#endif  // RUNTIME_EXIT_LIST_H_
