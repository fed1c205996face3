// rings: the command line, the choice of screen, and the run.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "frontends/common/recording_host.h"
#include "frontends/common/screenshot.h"
#include "frontends/headless/headless_host.h"
#include "frontends/stdio/stdio_handles.h"
#include "platform/machine.h"
#include "program/program.h"
#include "runtime/runtime.h"

extern char** environ;

namespace {

std::vector<std::string> environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

// Runs the program on `host`; returns the exit status. Problems outside the program (the
// screenshot, failed standard I/O) are noted on standard error.
int run_program(const app::Options& o, platform::Host& host, frontends::StdioHandles& handles,
                std::ofstream& trace_file, frontends::Screenshot& screenshot,
                frontends::RecordingHost* recorder) {
  platform::MachineConfig config = o.machine;
  config.environment = environment();
  platform::Machine machine(host, handles, config);
  if (trace_file.is_open()) {
    machine.trace().attach([&trace_file](std::string_view line) {
      trace_file << line << '\n';
      trace_file.flush();
    });
  }
  runtime::Runtime rt(machine);
  int status = 0;
  try {
    status = program::run(rt);
  } catch (const platform::HostStop& stop) {
    if (!stop.message.empty()) std::cerr << stop.message << '\n';
    status = stop.status;
  }
  screenshot.take(machine.display());  // when the run ended before the display was put back
  if (!screenshot.error().empty()) {
    std::cerr << screenshot.error() << '\n';
    if (status == 0) status = 1;
  }
  if (recorder != nullptr) {
    const std::string error = recorder->finish(machine);
    if (!error.empty()) {
      std::cerr << "rings: " << error << '\n';
      if (status == 0) status = 1;
    }
  }
  if (!handles.failure().empty()) std::cerr << "rings: " << handles.failure() << '\n';
  return status;
}

// The canvas of a recording holds the start's text mode and mode 12.
std::pair<int, int> canvas_size(const platform::MachineConfig& m) {
  const int char_height = m.text_rows > 30 ? 8 : 16;
  return {std::max(m.text_cols * 8, platform::kScreenWidth),
          std::max(m.text_rows * char_height, platform::kScreenHeight)};
}

int run_recorded(const app::Options& o, platform::Host& host, frontends::StdioHandles& handles,
                 std::ofstream& trace_file, frontends::Screenshot& screenshot) {
  if (o.record.empty()) return run_program(o, host, handles, trace_file, screenshot, nullptr);
  const auto [width, height] = canvas_size(o.machine);
  frontends::RecordingHost recorder(host, o.record, width, height);
  if (!recorder.error().empty()) {
    std::cerr << "rings: " << recorder.error() << '\n';
    return 1;
  }
  return run_program(o, recorder, handles, trace_file, screenshot, &recorder);
}

int run(const app::Options& o) {
  std::ofstream trace_file;
  if (!o.trace.empty()) {
    trace_file.open(o.trace, std::ios::out | std::ios::trunc);
    if (!trace_file) {
      std::cerr << "rings: cannot write the trace file " << o.trace << ": "
                << std::strerror(errno) << '\n';
      return 1;
    }
  }
  frontends::Screenshot screenshot(o.screenshot);
  frontends::HeadlessHost host({o.keys, o.clock, o.pixels_per_second}, screenshot);
  frontends::StdioHandles handles(o.keys_given || isatty(0) != 0, isatty(1) != 0);
  return run_recorded(o, host, handles, trace_file, screenshot);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, reported as a device fault
  std::optional<app::Options> options = app::parse_options(argc, argv);
  if (!options) return app::kUsageStatus;
  if (options->exit_now) return 0;
  return run(*options);
}
