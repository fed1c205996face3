// The terminal host's loop: one poll over the terminal and the signal pipe serves input, output
// and frames alike, so the drawing never waits on the terminal and keys are never lost.
#include "frontends/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "frontends/keyboard/pc_keyboard.h"
#include "platform/machine.h"
#include "platform/screen_image.h"

namespace frontends::terminal {
namespace {

constexpr auto kProbeTimeout = std::chrono::milliseconds(1000);
constexpr auto kPassthroughGrace = std::chrono::milliseconds(200);
constexpr auto kPause = std::chrono::milliseconds(200);

int ms_until(std::chrono::steady_clock::time_point t) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(t - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

}  // namespace

TerminalHost::TerminalHost(Tty& tty, TerminalOptions options)
    : tty_(tty),
      options_(options),
      time_(options.run.clock),
      size_(tty.size()),
      pace_(options.run.pixels_per_second) {
  if (!error().empty()) return;
  tty_.enter("\x1b[?7l\x1b[?25l", leave_sequence());
  probe();
  tty_.write(enter_sequence());
  tty_.set_leave(leave_sequence());
  const GraphicsKind kind = options_.graphics.value_or(best_graphics(caps_));
  graphics_ = make_graphics_view(kind, caps_, size_, options_.in_tmux,
                                 {art_cells_from_module, options_.colours});
  tty_.set_leave(ending_sequence());
}

// Asks and waits for the replies (inside tmux for the outer terminal's too, but only a little
// longer than for tmux's: with passthrough off they never come).
void TerminalHost::probe() {
  tty_.write(probe_queries(options_.in_tmux));
  ProbeReplies replies;
  const Clock::time_point give_up = Clock::now() + kProbeTimeout;
  std::optional<Clock::time_point> first_reply;
  std::array<std::uint8_t, 512> buffer{};
  while (!replies.complete(options_.in_tmux)) {
    Clock::time_point deadline = give_up;
    if (first_reply) deadline = std::min(deadline, *first_reply + kPassthroughGrace);
    if (Clock::now() >= deadline) break;
    tty_.flush();
    pollfd p{tty_.fd(), POLLIN, 0};
    if (::poll(&p, 1, std::max(1, ms_until(deadline))) <= 0) continue;
    const long n = tty_.read(buffer);
    if (n < 0) break;
    replies.feed(std::span(buffer.data(), static_cast<std::size_t>(n)));
    if (replies.capabilities().answered && !first_reply) first_reply = Clock::now();
  }
  caps_ = replies.capabilities();
  const std::string keys = replies.take_other_bytes();
  decoder_.feed(std::span(reinterpret_cast<const std::uint8_t*>(keys.data()), keys.size()),
                &decoded_);
}

std::string TerminalHost::enter_sequence() const {
  // Kitty's keyboard protocol (flags 1: unambiguous Esc, Alt and Ctrl keys) where the terminal
  // answered its query; xterm's modifyOtherKeys 2 otherwise.
  return caps_.kitty_keyboard ? "\x1b[>1u" : "\x1b[>4;2m";
}

std::string TerminalHost::ending_sequence() const {
  // A picture in the cells (sixel, character art) would stay under the shell's prompt: an ending
  // while it is shown clears the screen, as the program's own end does. Kitty's pictures go
  // with their deletion.
  return (graphics_shown_ ? std::string("\x1b[0m\x1b[H\x1b[2J") : std::string()) +
         graphics_->clear() + leave_sequence();
}

std::string TerminalHost::leave_sequence() const {
  std::string leave;
  if (caps_.kitty_keyboard) leave += "\x1b[<u";
  leave += "\x1b[>4m\x1b[?2026l\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h";
  return leave;
}

void TerminalHost::pump_input(platform::Machine& m) { service(m, 0); }

void TerminalHost::wait_for_key(platform::Machine& m, platform::KeyWait) {
  draw(m, true);
  while (m.keyboard().empty()) service(m, wait_timeout(m.display()));
  pace_.restart(m.display().pixels_written);  // time spent waiting is not owed to the drawing
}

void TerminalHost::before_read(platform::Machine& m) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (::poll(&in, 1, 0) > 0) return;  // no wait: frames keep their pace
  draw(m, true);
  while (!service(m, wait_timeout(m.display()), STDIN_FILENO)) {
  }
  pace_.restart(m.display().pixels_written);  // time spent waiting is not owed to the drawing
}

int TerminalHost::wait_timeout(const platform::Display& d) const {
  int timeout = -1;
  if (decoder_.waiting())
    timeout = std::max(1, ms_until(last_input_ + std::chrono::milliseconds(kEscTimeoutMs)));
  if (!tty_.idle() || frame_pending(d)) {
    timeout = timeout < 0 ? static_cast<int>(run::kFrameInterval.count())
                          : std::min(timeout, static_cast<int>(run::kFrameInterval.count()));
  }
  return timeout;
}

void TerminalHost::present(platform::Machine& m) {
  service(m, 0);
  // Until the pixels drawn are due, the host serves the terminal.
  pace_.keep(
      m.display().pixels_written, [&m] { return !m.keyboard().empty(); },
      [&](std::chrono::milliseconds ms) {
        service(m, static_cast<int>(std::min(ms, run::kFrameInterval).count()));
      });
}

void TerminalHost::figure_complete(platform::Machine& m) {
  present(m);
  pace_.figure_complete(m.display().pixels_written);
}

bool TerminalHost::shows_pixels() const {
  const GraphicsKind kind = options_.graphics.value_or(best_graphics(caps_));
  return kind == GraphicsKind::kitty || kind == GraphicsKind::sixel;
}

std::string TerminalHost::graphics_refusal() const {
  if (!options_.graphics) return {};
  return terminal::graphics_refusal(*options_.graphics, caps_, options_.in_tmux);
}

void TerminalHost::pause() {
  // No machine here: the pause only keeps the terminal fed.
  const Clock::time_point end = Clock::now() + kPause;
  while (Clock::now() < end) {
    pollfd p{tty_.fd(), POLLOUT, 0};
    ::poll(&p, tty_.idle() ? 0 : 1, ms_until(end));  // with nothing pending: a plain wait
    tty_.flush();
  }
}

// A run that a host's stop ended may leave a picture that cannot be shown (character art without
// its module): the terminal is then left as it is.
void TerminalHost::finish(platform::Machine& m) {
  try {
    draw(m, true);
  } catch (const platform::HostStop&) {
  }
}

bool TerminalHost::service(platform::Machine& m, int timeout_ms, int also_fd) {
  const bool ready = serve(m, timeout_ms, also_fd);
  if (pause_.held()) hold(m);
  return ready;
}

void TerminalHost::hold(platform::Machine& m) {
  draw(m, true);
  while (pause_.held()) serve(m, wait_timeout(m.display()), -1);
  pace_.restart(m.display().pixels_written);
}

bool TerminalHost::serve(platform::Machine& m, int timeout_ms, int also_fd) {
  std::array<pollfd, 3> p{{{tty_.fd(), static_cast<short>(POLLIN | (tty_.idle() ? 0 : POLLOUT)), 0},
                           {signals_.fd(), POLLIN, 0},
                           {also_fd, POLLIN, 0}}};
  ::poll(p.data(), also_fd < 0 ? 2 : 3, timeout_ms);
  if ((p[1].revents & POLLIN) != 0) handle_signals(m);
  if ((p[0].revents & POLLOUT) != 0) tty_.flush();
  if ((p[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_keys(m);
  if (decoder_.waiting() &&
      Clock::now() - last_input_ >= std::chrono::milliseconds(kEscTimeoutMs)) {
    decoder_.time_passed(&decoded_);
  }
  for (const keyboard::KeyInput& k : decoded_) pause_.take(k, m.keyboard(), m.trace());
  decoded_.clear();
  draw(m, false);
  return also_fd >= 0 && p[2].revents != 0;
}

void TerminalHost::handle_signals(platform::Machine& m) {
  for (SignalEvent e : signals_.take_events()) {
    switch (e) {
      case SignalEvent::interrupt:
        pause_.take(keyboard::kCtrlBreak, m.keyboard(), m.trace());
        break;
      case SignalEvent::resumed:
        // Every push of the keyboard protocol has its pop: it is pushed again only when the
        // stop popped it. A resume that did not give the terminal back (the second event of one
        // stop, SIGCONT alone, a stop by SIGSTOP) only puts raw mode back.
        tty_.enter("\x1b[?7l\x1b[?25l" + (tty_.given_back() ? enter_sequence() : std::string()),
                   ending_sequence());
        size_ = tty_.size();
        redraw_all_ = true;
        pace_.restart(m.display().pixels_written);  // nor is the time spent stopped
        break;
      case SignalEvent::resize:
        size_ = tty_.size();
        graphics_ =
            make_graphics_view(options_.graphics.value_or(best_graphics(caps_)), caps_, size_,
                               options_.in_tmux, {art_cells_from_module, options_.colours});
        redraw_all_ = true;
        break;
    }
  }
}

bool TerminalHost::frame_pending(const platform::Display& d) const {
  return redraw_all_ || d.generation != shown_generation_;
}

void TerminalHost::read_keys(platform::Machine&) {
  std::array<std::uint8_t, 1024> buffer{};
  for (;;) {
    const long n = tty_.read(buffer);
    if (n < 0) throw platform::HostStop{1, "rings: the terminal has gone"};
    if (n == 0) return;
    last_input_ = Clock::now();
    decoder_.feed(std::span(buffer.data(), static_cast<std::size_t>(n)), &decoded_);
  }
}

// A frame goes out when the display changed, no sooner than kFrameInterval after the last one,
// and only when the terminal has read the last: a slow terminal gets fewer frames, never a
// backlog. `force` draws now whatever the interval (the terminal still reads at its pace).
void TerminalHost::draw(platform::Machine& m, bool force) {
  const platform::Display& d = m.display();
  if (!frame_pending(d)) return;
  // A key that came while a figure is drawn hurries it to its end, where the key poll takes it:
  // a frame of the picture meanwhile would only keep the key waiting.
  if (!force && d.graphics() && !m.keyboard().empty()) return;
  const Clock::time_point now = Clock::now();
  if (!force && (now - last_frame_ < run::kFrameInterval || !tty_.idle())) return;
  const TextTarget target{size_.cols, size_.rows, options_.colours == ColourDepth::direct};
  if (d.graphics()) {
    const bool full = redraw_all_ || !graphics_shown_;
    std::string bytes = full ? "\x1b[?25l\x1b[0m\x1b[H\x1b[2J" : "";
    bytes += graphics_->frame(platform::screen_image(d), full);
    tty_.write(bytes);
    if (!graphics_shown_) {
      graphics_shown_ = true;
      tty_.set_leave(ending_sequence());
    }
    shown_text_.reset();
  } else {
    std::string bytes;
    if (graphics_shown_) bytes = graphics_->clear();
    const TextPage page = text_page(d);
    const bool full = redraw_all_ || graphics_shown_ || !shown_text_;
    bytes += text_frame(full ? nullptr : &*shown_text_, page, target);
    tty_.write(bytes);
    shown_text_ = page;
    if (graphics_shown_) {
      graphics_shown_ = false;
      tty_.set_leave(ending_sequence());
    }
  }
  redraw_all_ = false;
  shown_generation_ = d.generation;
  last_frame_ = now;
}

}  // namespace frontends::terminal
