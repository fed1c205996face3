// The event loop behind the Host calls: keys into the keyboard queue, frames when the display
// changed, the cursor's blink while the line editor waits, pacing when a speed is set.
#include "frontends/window/window_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

#include "frontends/keyboard/pc_keyboard.h"
#include "frontends/picture/text_cursor.h"
#include "frontends/run/run_signals.h"
#include "platform/machine.h"
#include "platform/screen_image.h"

namespace frontends::window {
namespace {

constexpr auto kFrameMs = static_cast<std::uint64_t>(run::kFrameInterval.count());
// SDL's wait is not cut short by a signal (it waits again when interrupted): no wait lasts
// longer than this, so that SIGTERM and SIGINT are taken within it even at the key prompt.
constexpr int kSignalWaitMs = 50;

// Whether standard input has a byte (or its end, or an error) within `timeout_ms`.
bool stdin_ready(int timeout_ms) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, timeout_ms) > 0;
}

}  // namespace

WindowHost::WindowHost(std::unique_ptr<WindowSystem> system, WindowOptions options)
    : system_(std::move(system)),
      options_(options),
      time_(options_.run.clock),
      started_(std::chrono::steady_clock::now()),
      habits_(*system_),
      pace_(options_.run.pixels_per_second) {
  system_->open_window(options_.aspect);
  run::set_terminate_is_quit_request(true);
}

WindowHost::~WindowHost() { run::set_terminate_is_quit_request(false); }

std::uint64_t WindowHost::ticks() const {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started_)
                                        .count());
}

void WindowHost::handle_events(platform::Machine& m, int wait_ms) {
  take_events(m, wait_ms);
  if (pause_.held()) hold(m);
}

void WindowHost::take_events(platform::Machine& m, int wait_ms) {
  if (left_) return;
  take_signals(m);
  const WindowEvents events = system_->take_events(std::min(wait_ms, kSignalWaitMs));
  for (const keyboard::KeyInput& k : events.typed) pause_.take(k, m.keyboard(), m.trace());
  if (events.exposed) exposed_ = true;
  if (events.closed || !events.lost.empty()) {
    left_ = true;
    if (!events.lost.empty()) lost_ = "rings: " + events.lost;
    throw platform::QuitRequest{};
  }
  for (const WindowKey k : events.window_keys) habits_.take(k, m, ticks());
  habits_.tick(ticks());
}

void WindowHost::hold(platform::Machine& m) {
  habits_.set_held(true);
  draw(m, true);
  while (pause_.held() && !left_) {
    take_events(m, ms_to_next_frame(m));
    draw(m, false);
  }
  habits_.set_held(false);
  pace_.restart(m.display().pixels_written);
}

// SIGINT is Ctrl+Break, as on every screen; SIGTERM is the close button (run_signals.h).
void WindowHost::take_signals(platform::Machine& m) {
  for (int n = run::take_break_requests(); n > 0; --n)
    pause_.take(keyboard::kCtrlBreak, m.keyboard(), m.trace());
  if (run::take_quit_request()) {
    left_ = true;
    throw platform::QuitRequest{};
  }
}

void WindowHost::draw(platform::Machine& m, bool now) {
  if (left_) return;
  const platform::Display& d = m.display();
  const bool cursor = picture::text_cursor_shown(d) && ticks() / picture::kCursorBlinkMs % 2 == 0;
  if (!exposed_ && d.generation == shown_generation_ && cursor == shown_cursor_) return;
  const std::uint64_t now_ms = ticks();
  if (!now && now_ms - last_frame_ms_ < kFrameMs) return;
  platform::IndexedImage picture = platform::screen_image(d);
  if (cursor) picture::draw_text_cursor(d, picture);
  system_->show(picture, exposed_);
  exposed_ = false;
  shown_generation_ = d.generation;
  shown_cursor_ = cursor;
  last_frame_ms_ = now_ms;
}

int WindowHost::ms_to_next_frame(const platform::Machine& m) const {
  const std::uint64_t now_ms = ticks();
  const bool changed = exposed_ || m.display().generation != shown_generation_;
  const std::uint64_t frame_due = last_frame_ms_ + kFrameMs;
  if (changed) return frame_due > now_ms ? static_cast<int>(frame_due - now_ms) : 1;
  if (!picture::text_cursor_shown(m.display())) return 1000;
  return static_cast<int>(picture::kCursorBlinkMs - now_ms % picture::kCursorBlinkMs) + 1;
}

void WindowHost::pump_input(platform::Machine& m) {
  handle_events(m, 0);
  draw(m, false);
}

void WindowHost::wait_for_key(platform::Machine& m, platform::KeyWait) {
  if (left_) throw platform::HostStop{0, ""};  // nobody is there to press a key
  handle_events(m, 0);
  draw(m, true);
  if (m.trace().enabled())
    m.trace().line("window waits generation=" + std::to_string(shown_generation_));
  while (m.keyboard().empty()) {
    handle_events(m, ms_to_next_frame(m));
    draw(m, false);
  }
  pace_.restart(m.display().pixels_written);  // time spent waiting is not owed to the drawing
}

void WindowHost::before_read(platform::Machine& m) {
  if (left_ || stdin_ready(0)) return;  // no wait: the drawing keeps its pace
  handle_events(m, 0);
  draw(m, true);
  while (!stdin_ready(std::min(ms_to_next_frame(m), static_cast<int>(kFrameMs)))) {
    handle_events(m, 0);
    draw(m, false);
  }
  pace_.restart(m.display().pixels_written);  // time spent waiting is not owed to the drawing
}

void WindowHost::present(platform::Machine& m) {
  handle_events(m, 0);
  // Until the pixels drawn are due, the window stays live.
  pace_.keep(
      m.display().pixels_written, [&m] { return !m.keyboard().empty(); },
      [&](std::chrono::milliseconds ms) {
        draw(m, false);
        handle_events(m, static_cast<int>(std::min<std::int64_t>(ms.count(), kFrameMs)));
      });
  draw(m, false);
}

void WindowHost::figure_complete(platform::Machine& m) {
  present(m);
  pace_.figure_complete(m.display().pixels_written);
}

}  // namespace frontends::window
