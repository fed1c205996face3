// The window screen: the virtual display in a window, keystrokes from the window's key events,
// the bell, all through the window module's SDL side (window_system.h). Closing the window, or
// SIGTERM, is the user asking to leave: platform::QuitRequest. SIGINT is Ctrl+Break. The Pause
// key holds the program until the next key, the window staying live. The window's own keys
// (window_habits.h) never reach the PC. The window taken away from outside (through X) ends the
// run as the close button does, with a line of ours for standard error (lost()). (The run's own
// handlers are in place before SDL starts, so SDL installs none.)
#ifndef FRONTENDS_WINDOW_WINDOW_HOST_H_
#define FRONTENDS_WINDOW_WINDOW_HOST_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "frontends/keyboard/pause_hold.h"
#include "frontends/picture/placement.h"
#include "frontends/run/pace.h"
#include "frontends/run/run_settings.h"
#include "frontends/run/time_source.h"
#include "frontends/window/window_habits.h"
#include "frontends/window/window_system.h"
#include "platform/host.h"

namespace frontends::window {

struct WindowOptions {
  run::RunSettings run;
  picture::Aspect aspect = picture::Aspect::monitor;  // the shape the picture is shown in
};

class WindowHost : public platform::Host {
 public:
  // Opens the window on `system`; throws platform::HostStop when it cannot.
  WindowHost(std::unique_ptr<WindowSystem> system, WindowOptions options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void pump_input(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  // While redirected standard input has nothing to read, the window stays live.
  void before_read(platform::Machine& m) override;
  void present(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  platform::TimeOfDay time_of_day() override { return time_.now(); }
  void bell() override { system_->ring(); }
  void pause() override {}  // wait_for_key shows the prompt at once
  // Why the window was taken away from outside, as a line for standard error ("rings: the
  // window was destroyed by another X client"); empty when it was not.
  const std::string& lost() const { return lost_; }

 private:
  // Handles the events that have arrived, waiting up to `wait_ms` for the first one; then, when
  // they held the program, holds it.
  void handle_events(platform::Machine& m, int wait_ms);
  // Handles the events that have arrived, waiting up to `wait_ms` for the first one.
  void take_events(platform::Machine& m, int wait_ms);
  // While the Pause key holds the program, the window is shown and served, and the time held
  // is not owed to the drawing.
  void hold(platform::Machine& m);
  // Types the breaks of SIGINT; a SIGTERM throws platform::QuitRequest.
  void take_signals(platform::Machine& m);
  // Shows the display when it changed (or the cursor blinked), at most once a frame unless
  // `now` is set.
  void draw(platform::Machine& m, bool now);
  // Milliseconds until draw() has something new to show, for waiting on events.
  int ms_to_next_frame(const platform::Machine& m) const;
  // Milliseconds since the host started opening the window.
  std::uint64_t ticks() const;

  std::unique_ptr<WindowSystem> system_;
  WindowOptions options_;
  run::TimeSource time_;
  std::chrono::steady_clock::time_point started_;
  keyboard::PauseHold pause_;
  WindowHabits habits_;
  bool left_ = false;  // the user asked to leave; the window shows nothing more
  std::string lost_;
  bool exposed_ = true;  // the window needs its content again (shown, resized)
  std::uint64_t shown_generation_ = 0;
  bool shown_cursor_ = false;
  std::uint64_t last_frame_ms_ = 0;
  run::Pace pace_;
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_HOST_H_
