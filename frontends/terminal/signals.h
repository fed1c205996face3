// Signals while the terminal is ours: the prebuilt emergency restore that the handlers write, and
// a self-pipe that turns the signals the run goes on after (interrupt, resize, resume) into bytes
// the host's poll loop reads.
#ifndef FRONTENDS_TERMINAL_SIGNALS_H_
#define FRONTENDS_TERMINAL_SIGNALS_H_

#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

namespace frontends::terminal {

enum class SignalEvent : char {
  interrupt = 'I',  // SIGINT from outside: Ctrl+Break
  resize = 'W',     // SIGWINCH
  resumed = 'C',    // SIGCONT after a stop: raw mode and the picture must be put back
};

// Installs the handlers while it lives; puts the previous ones back when destroyed. At most one
// exists at a time. The signals that end the run are the run's own
// (frontends/run/run_signals.h): the emergency restore is one of their cleanups.
//  - SIGTSTP: the emergency restore, then the process stops; when continued, `resumed`.
//  - SIGINT, SIGWINCH, SIGCONT: an event on the pipe.
class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Why the signals cannot be watched (no descriptor left for the pipe), or "".
  const std::string& error() const { return error_; }
  // Readable when an event waits.
  int fd() const;
  // The events that arrived since the last call, in order.
  std::vector<SignalEvent> take_events();

 private:
  int read_fd_ = -1;  // the read end of the pipe the handlers write to
  std::string error_;
};

// What the handlers (and a terminate handler, and the normal end) do to give the terminal back:
// write `bytes` to `fd` and set `saved`. Prebuilt here so that a handler only calls write(),
// poll() and tcsetattr(). `bytes` is cut off at 1024 bytes.
void arm_emergency_restore(int fd, const termios& saved, std::string_view bytes);
// False once the emergency restore has run (a stop gave the terminal back, or the run's end),
// until armed again.
bool emergency_restore_armed();
// Async-signal-safe; does nothing when not armed. Outside a handler, only with the signals held
// (run::SignalsHeld): a handler must not find it half done.
void emergency_restore();

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_SIGNALS_H_
