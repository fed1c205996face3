// One run of the program, the same for every screen and for the page: the virtual PC on a host,
// the trace attached (its first line describing the run, and the lines a replay needs besides the
// program's), the runtime, the program to its end, a stop by the host taken as the end. A replay
// runs the same way, on the trace's keys, clock and input, each line checked against the trace.
#ifndef APP_RUN_H_
#define APP_RUN_H_

#include <functional>
#include <string>

#include "frontends/replay/replay.h"
#include "frontends/replay/replay_host.h"
#include "frontends/run/time_source.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/std_handles.h"
#include "platform/trace.h"

namespace app {

// What a replay adds to a run: the trace it gives again, its pace, and whether each standard
// handle was the console in the traced run.
struct Replaying {
  frontends::replay::Replay& replay;
  frontends::replay::ReplayPace pace;
  bool input_is_console = true;
  bool output_is_console = true;
};

struct RunSetup {
  platform::Host& host;
  platform::StdHandles& handles;
  const platform::MachineConfig& machine;
  platform::Trace::Sink trace;  // each trace line; empty for no trace
  // Sees the machine as the run left it, after the host's finish (the recording's last frame).
  std::function<void(platform::Machine&)> at_end;
  // The kind of clock the host reads, for the trace's first line.
  frontends::run::ClockSetting::Kind clock = frontends::run::ClockSetting::Kind::local;
  // A replay: `machine` and `clock` are the trace's, `handles` takes the writes to standard
  // output.
  const Replaying* replay = nullptr;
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
