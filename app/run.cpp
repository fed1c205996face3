// The machine, the runtime and the program, with the host's stop as an ending.
#include "app/run.h"

#include <cstdio>

#include "program/program.h"
#include "runtime/runtime.h"

namespace app {

int run_program(const RunSetup& setup) {
  platform::Machine machine(setup.host, setup.handles, setup.machine);
  if (setup.trace) machine.trace().attach(setup.trace);
  runtime::Runtime rt(machine);
  int status = 0;
  try {
    status = program::run(rt);
  } catch (const platform::HostStop& stop) {
    if (!stop.message.empty()) std::fprintf(stderr, "%s\n", stop.message.c_str());
    status = stop.status;
  }
  setup.host.finish(machine);
  if (setup.at_end) setup.at_end(machine);
  return status;
}

}  // namespace app
