// One run of the program, the same for every screen and for the page: the virtual PC on a host,
// the trace attached, the runtime, the program to its end, a stop by the host taken as the end.
#ifndef APP_RUN_H_
#define APP_RUN_H_

#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/std_handles.h"
#include "platform/trace.h"

namespace app {

struct RunSetup {
  platform::Host& host;
  platform::StdHandles& handles;
  const platform::MachineConfig& machine;
  platform::Trace::Sink trace;  // each trace line; empty for no trace
  // Sees the machine as the run left it, after the host's finish (the recording's last frame).
  std::function<void(platform::Machine&)> at_end;
};

// How a run ended: the program's exit status, or that of a platform::HostStop with its message
// (one line for standard error, which the caller writes once the screen is given back: a
// terminal in raw mode, without autowrap, would cut it or clear it away).
struct RunEnd {
  int status = 0;
  std::string stop_message;
};

// Runs the program once.
RunEnd run_program(const RunSetup& setup);

}  // namespace app

#endif  // APP_RUN_H_
