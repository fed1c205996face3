// rings: the command line, the choice of screen, and the run.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/screen_choice.h"
#include "frontends/common/screenshot.h"
#include "frontends/headless/headless_host.h"
#include "frontends/stdio/stdio_handles.h"
#include "platform/machine.h"
#include "program/program.h"
#ifdef RINGS_HAVE_WINDOW
#include "frontends/window/display_probe.h"
#include "frontends/window/window_host.h"
#endif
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
                std::ofstream& trace_file, frontends::Screenshot& screenshot) {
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
  if (!handles.failure().empty()) std::cerr << "rings: " << handles.failure() << '\n';
  return status;
}

app::Screen screen_for(const app::Options& o) {
  // A key script is typed into the headless screen.
  if (o.keys_given && o.screen == app::Screen::automatic) return app::Screen::none;
#ifdef RINGS_HAVE_WINDOW
  const auto window_opens = frontends::window_display_available;
#else
  const auto window_opens = [] { return false; };
#endif
  // The terminal screen is not part of this build.
  return app::choose_screen(o.screen, {app::terminal_shows_pixels, window_opens, false});
}

int run_in_window(const app::Options& o, std::ofstream& trace_file, frontends::Screenshot& screenshot) {
#ifdef RINGS_HAVE_WINDOW
  // Started from a desktop, with no terminal at all, the window is the console both ways.
  const bool no_terminal = isatty(0) == 0 && isatty(1) == 0 && isatty(2) == 0;
  frontends::StdioHandles handles(no_terminal || isatty(0) != 0, no_terminal || isatty(1) != 0);
  try {
    frontends::WindowHost host({o.clock, o.pixels_per_second}, screenshot);
    return run_program(o, host, handles, trace_file, screenshot);
  } catch (const platform::HostStop& stop) {
    std::cerr << stop.message << '\n';
    return stop.status;
  }
#else
  (void)o, (void)trace_file, (void)screenshot;
  return 1;
#endif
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
  switch (screen_for(o)) {
    case app::Screen::window:
      return run_in_window(o, trace_file, screenshot);
    case app::Screen::automatic:
    case app::Screen::terminal:
    case app::Screen::none:
      break;
  }
  frontends::HeadlessHost host({o.keys, o.clock, o.pixels_per_second}, screenshot);
  frontends::StdioHandles handles(o.keys_given || isatty(0) != 0, isatty(1) != 0);
  return run_program(o, host, handles, trace_file, screenshot);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, reported as a device fault
  std::optional<app::Options> options = app::parse_options(argc, argv);
  if (!options) return app::kUsageStatus;
  if (options->exit_now) return 0;
  return run(*options);
}
