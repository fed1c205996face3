// The terminal screen: the text page drawn in the terminal's cells, mode 12h as pixels or
// character art, keystrokes decoded from the terminal's bytes, the drawing paced. The Pause key,
// where the terminal reports it (kitty's keyboard protocol), holds the program until the next
// key.
#ifndef FRONTENDS_TERMINAL_TERMINAL_HOST_H_
#define FRONTENDS_TERMINAL_TERMINAL_HOST_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/keyboard/pause_hold.h"
#include "frontends/run/pace.h"
#include "frontends/run/run_settings.h"
#include "frontends/run/time_source.h"
#include "frontends/terminal/colour_depth.h"
#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/probe.h"
#include "frontends/terminal/signals.h"
#include "frontends/terminal/text_view.h"
#include "frontends/terminal/tty.h"
#include "platform/host.h"

namespace frontends::terminal {

struct TerminalOptions {
  run::RunSettings run;
  std::optional<GraphicsKind> graphics;       // nothing: what the probe found
  ColourDepth colours = ColourDepth::ansi16;  // what the environment says the terminal shows
  bool in_tmux = false;                       // TMUX is set
};

class TerminalHost : public platform::Host {
 public:
  // Takes the terminal over (raw mode, probe, keyboard protocol); `tty` gives it back when
  // destroyed, and the signal handlers on any ending before that. Unless error() says why the
  // run cannot have the terminal: then it is left as it is, and the host is not to be used.
  TerminalHost(Tty& tty, TerminalOptions options);
  const std::string& error() const { return signals_.error(); }

  // The terminal draws pixels (kitty graphics or sixel), not character art.
  bool shows_pixels() const;
  // Why the terminal cannot show the graphics the options force, with the ways it can, as one
  // line (graphics_refusal); empty when it can or none are forced.
  std::string graphics_refusal() const;

  // The terminal's size when the run started.
  const TtySize& start_size() const { return size_; }
  // Draws the display as it is now, waiting for nothing: the last picture of the run. (Nothing
  // is drawn just before the display is put back at the end: the text stage replaces the
  // picture at once, and the terminal would have to read all of it first.)
  void finish(platform::Machine& m) override;

  void pump_input(platform::Machine& m) override;
  // Standard input has nothing yet: the display is drawn now, and the terminal served until
  // it has.
  void before_read(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void present(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  platform::TimeOfDay time_of_day() override { return time_.now(); }
  void bell() override { tty_.write("\a"); }
  void pause() override;

 private:
  using Clock = std::chrono::steady_clock;

  void probe();
  std::string enter_sequence() const;
  std::string leave_sequence() const;
  // What the terminal needs at an ending from here: leave_sequence(), and the picture cleared.
  std::string ending_sequence() const;
  // Waits up to `timeout_ms` (0: not at all, -1: no limit) for input, a signal, the terminal
  // reading our output, or `also_fd` (when not -1) having input; then handles what came and
  // draws a frame if one is due; then, when the Pause came, holds the program. True when
  // `also_fd` has input (or its end).
  bool service(platform::Machine& m, int timeout_ms, int also_fd = -1);
  // service() without the hold.
  bool serve(platform::Machine& m, int timeout_ms, int also_fd);
  // While the Pause key holds the program, the terminal is served, and the time held is not
  // owed to the drawing.
  void hold(platform::Machine& m);
  // How long a wait may last: until the Esc timeout, the next frame, or without limit.
  int wait_timeout(const platform::Display& d) const;
  void handle_signals(platform::Machine& m);
  void read_keys(platform::Machine& m);
  void draw(platform::Machine& m, bool force);
  // The terminal does not show the display as it is: it changed, or a resize or a resume asks
  // for everything again.
  bool frame_pending(const platform::Display& d) const;

  Tty& tty_;
  TerminalOptions options_;
  SignalGuard signals_;
  run::TimeSource time_;
  TtySize size_;
  Capabilities caps_;
  KeyDecoder decoder_;
  std::vector<keyboard::KeyInput> decoded_;
  keyboard::PauseHold pause_;
  std::unique_ptr<GraphicsView> graphics_;
  std::optional<TextPage> shown_text_;  // what the terminal shows, when it is the text page
  bool graphics_shown_ = false;         // the terminal shows the picture
  std::uint64_t shown_generation_ = 0;
  bool redraw_all_ = true;
  Clock::time_point last_frame_{};
  Clock::time_point last_input_{};
  run::Pace pace_;
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_TERMINAL_HOST_H_
