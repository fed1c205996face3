// Examining the display adapter: whether it is a VGA, and whether it can show mode 12.
#ifndef RUNTIME_ADAPTER_H_
#define RUNTIME_ADAPTER_H_

#include "runtime/runtime.h"

namespace runtime {

// Examines the adapter and records the result, with the equipment byte it was examined under.
void examine_adapter(Runtime& rt);

}  // namespace runtime

#endif  // RUNTIME_ADAPTER_H_
