// The event loop behind the Host calls: keys into the keyboard queue, frames when the display
// changed, the cursor's blink while the line editor waits, pacing when a speed is set.
#include "frontends/window/window_host.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>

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

// Whether the blinking text cursor is in its shown half now.
bool cursor_phase_on() { return SDL_GetTicks64() / picture::kCursorBlinkMs % 2 == 0; }

}  // namespace

WindowHost::WindowHost(WindowOptions options)
    : options_(options),
      time_(options_.run.clock),
      view_(options_.aspect),
      pace_(options_.run.pixels_per_second) {
  run::set_terminate_is_quit_request(true);
}

WindowHost::~WindowHost() { run::set_terminate_is_quit_request(false); }

WindowHost::SdlShutdown::~SdlShutdown() { SDL_Quit(); }

void WindowHost::handle(platform::Machine& m, const SDL_Event& event) {
  KeyInputs typed;
  switch (event.type) {
    case SDL_QUIT:
      if (!left_) {
        left_ = true;
        throw platform::QuitRequest{};
      }
      return;
    case SDL_KEYDOWN:
      typed = keys_.key_down(event.key.keysym);
      break;
    case SDL_KEYUP:
      typed = keys_.key_up(event.key.keysym);
      break;
    case SDL_TEXTINPUT:
      typed = keys_.text_input(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // Shown again, uncovered or resized: the window needs its whole content.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        exposed_ = true;
      }
      return;
    default:
      return;
  }
  for (const keyboard::KeyInput& k : typed) pause_.take(k, m.keyboard(), m.trace());
}

void WindowHost::handle_events(platform::Machine& m, int wait_ms) {
  take_events(m, wait_ms);
  if (pause_.held()) hold(m);
}

void WindowHost::take_events(platform::Machine& m, int wait_ms) {
  if (left_) return;
  take_signals(m);
  SDL_Event event;
  if (wait_ms > 0 && SDL_WaitEventTimeout(&event, std::min(wait_ms, kSignalWaitMs)) != 0)
    handle(m, event);
  while (SDL_PollEvent(&event) != 0) handle(m, event);
}

void WindowHost::hold(platform::Machine& m) {
  draw(m, true);
  while (pause_.held() && !left_) {
    take_events(m, ms_to_next_frame(m));
    draw(m, false);
  }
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
  const bool cursor = picture::text_cursor_shown(d) && cursor_phase_on();
  if (!exposed_ && d.generation == shown_generation_ && cursor == shown_cursor_) return;
  const std::uint64_t ticks = SDL_GetTicks64();
  if (!now && ticks - last_frame_ms_ < kFrameMs) return;
  platform::IndexedImage picture = platform::screen_image(d);
  if (cursor) picture::draw_text_cursor(d, picture);
  view_.show(picture, exposed_);
  exposed_ = false;
  shown_generation_ = d.generation;
  shown_cursor_ = cursor;
  last_frame_ms_ = ticks;
}

int WindowHost::ms_to_next_frame(const platform::Machine& m) const {
  const std::uint64_t ticks = SDL_GetTicks64();
  const bool changed = exposed_ || m.display().generation != shown_generation_;
  const std::uint64_t frame_due = last_frame_ms_ + kFrameMs;
  if (changed) return frame_due > ticks ? static_cast<int>(frame_due - ticks) : 1;
  if (!picture::text_cursor_shown(m.display())) return 1000;
  return static_cast<int>(picture::kCursorBlinkMs - ticks % picture::kCursorBlinkMs) + 1;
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
