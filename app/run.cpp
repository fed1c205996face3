// The machine, the runtime and the program, with the host's stop as an ending.
#include "app/run.h"

#include <memory>
#include <optional>

#include "app/trace_header.h"
#include "frontends/replay/replay_handles.h"
#include "frontends/replay/traced_inputs.h"
#include "program/program.h"
#include "runtime/runtime.h"

namespace app {
namespace {

// The host and handles the machine runs on: the trace's keys and input for a replay, then each
// input noted in the trace.
class RunSides {
 public:
  RunSides(const RunSetup& setup, const Replaying* r, const platform::Trace::Sink& trace)
      : host_(&setup.host), handles_(&setup.handles) {
    if (r != nullptr) {
      replay_host_ = std::make_unique<frontends::replay::ReplayHost>(*host_, r->replay, r->pace);
      host_ = replay_host_.get();
      replay_handles_ = std::make_unique<frontends::replay::ReplayHandles>(
          r->replay, *handles_, r->input_is_console, r->output_is_console);
      handles_ = replay_handles_.get();
    }
    if (trace) {
      host_ = &traced_host_.emplace(*host_, trace);
      handles_ = &traced_handles_.emplace(*handles_, trace);
    }
  }

  platform::Host& host() { return *host_; }
  platform::StdHandles& handles() { return *handles_; }

 private:
  platform::Host* host_;
  platform::StdHandles* handles_;
  // Held through their bases, so that a run that is no replay refers to neither.
  std::unique_ptr<platform::Host> replay_host_;
  std::unique_ptr<platform::StdHandles> replay_handles_;
  std::optional<frontends::replay::TracedHost> traced_host_;
  std::optional<frontends::replay::TracedHandles> traced_handles_;
};

// The trace's lines, checked against the traced run's in a replay.
platform::Trace::Sink run_trace(const RunSetup& setup, const Replaying* replay) {
  if (replay == nullptr) return setup.trace;
  return [&setup, replay](std::string_view line) {
    if (setup.trace) setup.trace(line);
    replay->replay.take(line);
  };
}

}  // namespace

RunEnd run_program(const RunSetup& setup) {
  // Read once, before anything is called: a run that is no replay (the page's) then refers to
  // none of a replay's code.
  const Replaying* const replay = setup.replay;
  const platform::Trace::Sink trace = run_trace(setup, replay);
  RunSides sides(setup, replay, trace);
  platform::Machine machine(sides.host(), sides.handles(), setup.machine);
  if (trace) machine.trace().attach(trace);
  runtime::Runtime rt(machine);
  RunEnd end;
  try {
    if (trace) {
      trace(header_line({setup.machine, sides.handles().is_console(0),
                         sides.handles().is_console(1), setup.clock}));
    }
    end.status = program::run(rt);
    if (replay != nullptr) replay->replay.run_ended();
  } catch (const platform::HostStop& stop) {
    end = {stop.status, stop.message};
  }
  setup.host.finish(machine);
  if (setup.at_end) setup.at_end(machine);
  return end;
}

}  // namespace app
