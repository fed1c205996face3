// The controlling terminal: /dev/tty opened for the run, raw mode, its size, and output that never
// blocks the caller (what the terminal has not read yet waits in a pending buffer).
#ifndef FRONTENDS_TERMINAL_TTY_H_
#define FRONTENDS_TERMINAL_TTY_H_

#include <termios.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace frontends::terminal {

struct TtySize {
  int cols = 80;
  int rows = 24;
  int width_px = 0;  // 0 when the terminal does not say
  int height_px = 0;
};

class Tty {
 public:
  // Opens the controlling terminal; nothing (and *error set) when there is none.
  static std::unique_ptr<Tty> open(std::string* error);
  // Gives the terminal back (restore()).
  ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  int fd() const { return fd_; }
  TtySize size() const;

  // Raw mode (no echo, no line editing, no signals from keys, 8-bit, no output processing), then
  // `enter` is written. `leave` undoes `enter`; it is written by restore(), and by the signal
  // handlers if the process ends or stops first. Again after a stop: enter(same, same).
  void enter(std::string_view enter, std::string leave);
  // A stop gave the terminal back (the emergency restore ran) since the last enter().
  bool given_back() const;
  // Replaces the sequence restore() writes (when a graphics protocol is chosen later).
  void set_leave(std::string leave);
  // Writes what is pending (waiting a bounded time for a slow terminal), the leave sequence, and
  // puts the terminal modes back as found. Does nothing when not entered.
  void restore();

  // Output: appended to the pending bytes, then as much written as the terminal takes now.
  void write(std::string_view bytes);
  // Writes more of the pending bytes; true when none remain.
  bool flush();
  bool idle() const { return pending_.empty(); }

  // Reads what has arrived, without waiting: the byte count, 0 when nothing waits, or -1 when
  // the terminal has hung up.
  long read(std::span<std::uint8_t> buffer);

 private:
  explicit Tty(int fd, const termios& saved) : fd_(fd), saved_(saved) {}
  void arm();

  int fd_;
  termios saved_;
  bool entered_ = false;
  std::string leave_;
  std::string pending_;
  std::size_t pending_start_ = 0;  // bytes of pending_ already written
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_TTY_H_
