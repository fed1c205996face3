// The machine, the runtime and the program, with the host's stop as an ending.
#include "app/run.h"

#include "program/program.h"
#include "runtime/runtime.h"

namespace app {

RunEnd run_program(const RunSetup& setup) {
  platform::Machine machine(setup.host, setup.handles, setup.machine);
  if (setup.trace) machine.trace().attach(setup.trace);
  runtime::Runtime rt(machine);
  RunEnd end;
  try {
    end.status = program::run(rt);
  } catch (const platform::HostStop& stop) {
    end = {stop.status, stop.message};
  }
  setup.host.finish(machine);
  if (setup.at_end) setup.at_end(machine);
  return end;
}

}  // namespace app
