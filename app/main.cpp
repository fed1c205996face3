// rings: the command line, the choice of screen, and the run.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/options.h"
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

int run_headless(const app::Options& o) {
  std::ofstream trace_file;
  if (!o.trace.empty()) {
    trace_file.open(o.trace, std::ios::out | std::ios::trunc);
    if (!trace_file) {
      std::cerr << "rings: cannot write the trace file " << o.trace << ": " << std::strerror(errno) << '\n';
      return 1;
    }
  }
  frontends::HeadlessOptions h;
  h.keys = o.keys;
  h.clock = o.clock;
  h.pixels_per_second = o.pixels_per_second;
  h.screenshot = o.screenshot;
  frontends::HeadlessHost host(std::move(h));
  const bool keys_given = o.keys_given;
  frontends::StdioHandles handles(keys_given || isatty(0) != 0, isatty(1) != 0);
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
  const std::string screenshot_error = host.finish(machine);  // the screen as the run left it
  if (!screenshot_error.empty()) {
    std::cerr << screenshot_error << '\n';
    if (status == 0) status = 1;
  }
  if (!handles.failure().empty()) std::cerr << "rings: " << handles.failure() << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, reported as a device fault
  std::optional<app::Options> options = app::parse_options(argc, argv);
  if (!options) return app::kUsageStatus;
  if (options->exit_now) return 0;
  return run_headless(*options);
}
