// rings: the command line, the choice of screen, and the run.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/replay_setup.h"
#include "app/run.h"
#include "app/screen_choice.h"
#include "app/window_screen.h"
#include "frontends/headless/headless_host.h"
#include "frontends/keyboard/shown_text.h"
#include "frontends/outputs/atomic_file.h"
#include "frontends/outputs/gif_stream.h"
#include "frontends/outputs/output_watch_host.h"
#include "frontends/outputs/png_file.h"
#include "frontends/outputs/recording_host.h"
#include "frontends/outputs/screenshot_host.h"
#include "frontends/outputs/temporary_files.h"
#include "frontends/outputs/trace_file.h"
#include "frontends/run/run_signals.h"
#include "frontends/run/stdio_handles.h"
#include "frontends/terminal/colour_depth.h"
#include "frontends/terminal/terminal_host.h"
#include "frontends/terminal/tty.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace {

std::vector<std::string> environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

// A replay: the trace the run gives again, and what its pace is chosen from once the screen is.
struct ReplayRun {
  app::Replaying replaying;
  app::Speed speed;  // as given
  frontends::run::ClockSetting::Kind clock;
};

// What every run writes besides the screen: the trace, the screenshot, the recording, each opened
// before anything is shown, so that a name that cannot be written ends the run before it starts;
// and the lines for standard error, written once the screen is given back (a terminal in raw
// mode, without autowrap, would cut them or clear them away). For a replay, the trace it gives
// again.
struct Outputs {
  frontends::outputs::TraceFile trace;
  frontends::outputs::AtomicFile screenshot_file;
  frontends::outputs::GifStream recording;
  frontends::outputs::ScreenshotHost* screenshot = nullptr;  // on every run
  frontends::outputs::RecordingHost* recorder = nullptr;
  ReplayRun* replay = nullptr;
  std::string notes;

  // Opens the outputs `o` names, changing nothing yet; the first one's error, or "".
  std::string open(const app::Options& o) {
    if (!o.trace.empty() && !trace.open(o.trace)) return trace.error();
    std::string error;
    // The picture is written at the end: the module that encodes it must load before the run.
    if (!o.screenshot.empty() && !(screenshot_file.open(o.screenshot, &error) &&
                                   frontends::outputs::can_write_png(screenshot_file, &error))) {
      return error;
    }
    if (!o.record.empty() && !recording.open(o.record, &error)) return error;
    return error;
  }
  // A write has failed: the run ends at once.
  bool failed() const {
    return !trace.error().empty() || (recorder != nullptr && !recorder->error().empty());
  }
};

// Notes a problem outside the program for standard error, with the file names it holds shown
// escaped; it turns a clean end into status 1.
void note(Outputs& out, int& status, const std::string& error) {
  if (error.empty()) return;
  out.notes += frontends::keyboard::escape_controls(error) + '\n';
  if (status == 0) status = 1;
}

// Runs the program on `host`; returns the exit status.
int run_program(const app::Options& o, platform::Host& host, frontends::run::StdioHandles& handles,
                Outputs& out) {
  platform::MachineConfig config = o.machine;
  if (out.replay == nullptr) config.environment = environment();
  platform::Trace::Sink trace;
  if (out.trace.is_open()) trace = [&out](std::string_view line) { out.trace.line(line); };
  std::string recording_error;
  const app::Replaying* replaying = out.replay != nullptr ? &out.replay->replaying : nullptr;
  const auto close_recording = [&](platform::Machine& machine) {
    if (out.recorder != nullptr) recording_error = out.recorder->close(machine);
  };
  const app::RunEnd end =
      app::run_program({host, handles, config, trace, close_recording, o.clock.kind, replaying});
  int status = end.status;
  if (!end.stop_message.empty()) out.notes += end.stop_message + '\n';
  note(out, status, out.screenshot->error());
  note(out, status, recording_error.empty() ? recording_error : "rings: " + recording_error);
  if (!handles.failure().empty()) out.notes += "rings: " + handles.failure() + '\n';
  note(out, status, out.trace.error().empty() ? "" : "rings: " + out.trace.error());
  return status;
}

// The canvas of a recording holds the start's text mode and mode 12.
std::pair<int, int> canvas_size(const platform::MachineConfig& m) {
  return {std::max(m.text_cols * 8, platform::kScreenWidth),
          std::max(m.text_rows * platform::text_char_height(m.text_rows), platform::kScreenHeight)};
}

// Runs the program on `host` with the screenshot, recorded when `--record` asks for it, and
// ended at once when an output fails. The recording wraps the screenshot: its last frame is
// taken before the picture is written.
int run_recorded(const app::Options& o, platform::Host& host, frontends::run::StdioHandles& handles,
                 Outputs& out) {
  out.trace.start();
  frontends::outputs::ScreenshotHost screenshot(
      host, out.screenshot_file.is_open() ? &out.screenshot_file : nullptr);
  out.screenshot = &screenshot;
  frontends::outputs::OutputWatchHost watch(screenshot, [&out] { return out.failed(); });
  if (o.record.empty()) return run_program(o, watch, handles, out);
  const auto [width, height] = canvas_size(o.machine);
  frontends::outputs::RecordingHost recorder(watch, out.recording, width, height);
  out.recorder = &recorder;
  return run_program(o, recorder, handles, out);
}

// The terminal screen's settings from the options and the environment.
frontends::terminal::TerminalOptions terminal_options(const app::Options& o) {
  frontends::terminal::TerminalOptions t;
  t.run = {o.clock, o.speed.watched()};
  t.graphics = o.graphics;
  t.in_tmux = std::getenv("TMUX") != nullptr;
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value != nullptr ? value : "");
  };
  t.colours = frontends::terminal::colour_depth(variable("COLORTERM"), variable("TERM"), t.in_tmux);
  return t;
}

// The run in the controlling terminal. Standard input and output are the console only when
// they are a terminal: `echo 5 | rings` reads the answer from the pipe and draws on /dev/tty.
int run_on_terminal(app::Options o, frontends::terminal::TerminalHost& host, Outputs& out) {
  if (!o.text_mode_given) {
    o.machine.text_cols =
        std::clamp(host.start_size().cols, app::kTextCols.low, app::kTextCols.high);
    o.machine.text_rows =
        std::clamp(host.start_size().rows, app::kTextRows.low, app::kTextRows.high);
  }
  frontends::run::StdioHandles handles(isatty(0) != 0, isatty(1) != 0);
  return run_recorded(o, host, handles, out);
}

// A run refused before it starts: one line, the status of a bad command line.
int refuse(const std::string& why) {
  std::cerr << "rings: " << why << '\n';
  return app::kUsageStatus;
}

// A dumb terminal (TERM=dumb) cannot show the screen: it is neither taken over nor asked anything.
bool terminal_is_dumb() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}

// The run on the screen chosen; the screen is given back before it returns.
int run(const app::Options& o, Outputs& out) {
  if (const std::string error = out.open(o); !error.empty()) {
    int status = 0;
    note(out, status, "rings: " + error);
    return status;
  }
  // A key script is typed into the headless screen.
  const app::Screen asked =
      o.keys_given && o.screen == app::Screen::automatic ? app::Screen::none : o.screen;
  const bool dumb = terminal_is_dumb();
  if (dumb && asked == app::Screen::terminal) {
    return refuse(
        (o.graphics ? "--graphics " + std::string(frontends::terminal::graphics_name(*o.graphics))
                    : std::string("--screen terminal")) +
        ": the terminal is dumb (TERM=dumb): use --screen window or none");
  }
  // The terminal is taken over (and probed) first: whether it shows pixels decides the choice.
  std::unique_ptr<frontends::terminal::Tty> tty;
  std::unique_ptr<frontends::terminal::TerminalHost> terminal_host;
  std::string tty_error;
  if (!dumb && (asked == app::Screen::automatic || asked == app::Screen::terminal)) {
    tty = frontends::terminal::Tty::open(&tty_error);
    if (tty)
      terminal_host =
          std::make_unique<frontends::terminal::TerminalHost>(*tty, terminal_options(o));
    if (terminal_host && !terminal_host->error().empty()) {
      std::cerr << "rings: " << terminal_host->error() << '\n';
      return 1;
    }
  }
  app::WindowScreen window;
  const app::ScreenFacts facts{[&] { return terminal_host && terminal_host->shows_pixels(); },
                               [&] { return window.opens(); }, terminal_host != nullptr};
  const app::Screen screen = app::choose_screen(asked, facts);
  if (out.replay != nullptr) {
    out.replay->replaying.pace =
        app::replay_pace(out.replay->speed, screen != app::Screen::none, out.replay->clock);
  }
  switch (screen) {
    case app::Screen::terminal:
      if (!terminal_host) {
        std::cerr << "rings: " << tty_error << '\n';
        return 1;
      }
      if (const std::string refusal = terminal_host->graphics_refusal(); !refusal.empty()) {
        terminal_host.reset();  // the terminal is given back before the line is written
        tty.reset();
        return refuse(refusal);
      }
      return run_on_terminal(o, *terminal_host, out);
    case app::Screen::window:
      terminal_host.reset();  // the terminal is given back before the window opens
      tty.reset();
      return window.run(o, [&](platform::Host& host, frontends::run::StdioHandles& handles) {
        return run_recorded(o, host, handles, out);
      });
    case app::Screen::automatic:
    case app::Screen::none:
      break;
  }
  terminal_host.reset();
  tty.reset();
  if (dumb && asked == app::Screen::automatic && isatty(0) != 0) {
    return refuse(
        "the terminal is dumb (TERM=dumb) and no window opens: nothing here can show the run; "
        "try --screen none with --keys, or the answer on standard input");
  }
  frontends::headless::HeadlessHost host({o.keys, {o.clock, o.speed.headless()}});
  frontends::run::StdioHandles handles(o.keys_given || isatty(0) != 0, isatty(1) != 0);
  return run_recorded(o, host, handles, out);
}

// The command line of a replay: the trace's machine and kind of clock, and screens that keep no
// pace of their own (the replay's host keeps it).
app::Options replay_options(const app::Options& given, const app::TraceHeader& header) {
  app::Options o = given;
  o.machine = header.machine;
  o.text_mode_given = true;
  o.clock.kind = header.clock;
  o.speed = app::Speed{true, std::nullopt};
  return o;
}

// The trace is read whole, and checked, before anything else is opened.
int replay(const app::Options& given, Outputs& out) {
  std::optional<app::ReplayFile> file;
  try {
    file.emplace(app::read_replay_file(given.replay));
  } catch (const app::BadOption& bad) {
    out.notes += "rings: " + bad.message + '\n';
    return app::kUsageStatus;
  }
  frontends::replay::Replay check(std::move(file->recording), given.replay);
  const app::TraceHeader& header = file->header;
  ReplayRun run_again{
      {check, {}, header.input_is_console, header.output_is_console}, given.speed, header.clock};
  out.replay = &run_again;
  const int status = run(replay_options(given, header), out);
  out.replay = nullptr;
  return status;
}

// A standard descriptor that is closed (`>&-`) would be taken by the next file opened, and the
// program's output would go into the trace or the picture. It is held by /dev/null opened the
// wrong way round instead, so that its reads and writes still fail as on a closed descriptor.
void hold_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  hold_closed_standard_descriptors();
  frontends::run::install_run_signals();
  frontends::run::add_ending_cleanup(frontends::outputs::remove_temporary_files);
  try {
    std::optional<app::Options> options = app::parse_options(argc, argv);
    if (!options) return app::kUsageStatus;
    if (options->exit_status) return *options->exit_status;
    Outputs out;
    const int status = options->replay.empty() ? run(*options, out) : replay(*options, out);
    std::cerr << out.notes;
    return status;
  } catch (const std::bad_alloc&) {
    // On the way here every output was given up and the terminal given back.
    std::cerr << "rings: out of memory\n";
    return 1;
  }
}
