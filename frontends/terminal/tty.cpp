// termios, the window size ioctl and the non-blocking writes of the terminal.
#include "frontends/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "frontends/run/run_signals.h"
#include "frontends/terminal/signals.h"

namespace frontends::terminal {
namespace {

// Resets that go before the leave sequence: CAN ends any escape sequence cut off by the ending,
// ST any control string (a half-written sixel or kitty image).
constexpr std::string_view kCancel = "\x18\x1b\\";

termios raw_mode(termios t) {
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

void set_blocking(int fd, bool blocking) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return;
  ::fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

}  // namespace

std::unique_ptr<Tty> Tty::open(std::string* error) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = std::string("no terminal: /dev/tty: ") + std::strerror(errno);
    return nullptr;
  }
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) {
    *error = std::string("no terminal: ") + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<Tty>(new Tty(fd, saved));
}

Tty::~Tty() {
  restore();
  ::close(fd_);
}

TtySize Tty::size() const {
  winsize ws{};
  TtySize s;
  if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    s.cols = ws.ws_col;
    s.rows = ws.ws_row;
    s.width_px = ws.ws_xpixel;
    s.height_px = ws.ws_ypixel;
  }
  return s;
}

void Tty::enter(std::string_view enter, std::string leave) {
  leave_ = std::move(leave);
  arm();  // first: from the moment raw mode is set, any ending gives the terminal back
  const termios raw = raw_mode(saved_);
  // TCSANOW, not a flush: keys typed before the program was ready are its first keys.
  ::tcsetattr(fd_, TCSANOW, &raw);
  set_blocking(fd_, false);
  entered_ = true;
  write(enter);
}

bool Tty::given_back() const { return entered_ && !emergency_restore_armed(); }

void Tty::set_leave(std::string leave) {
  leave_ = std::move(leave);
  if (entered_ && !given_back()) arm();  // given back by a stop, it is armed again on resuming
}

void Tty::arm() { arm_emergency_restore(fd_, saved_, std::string(kCancel) + leave_); }

void Tty::write(std::string_view bytes) {
  if (pending_start_ == pending_.size()) {
    pending_.clear();
    pending_start_ = 0;
  }
  pending_.append(bytes);
  flush();
}

bool Tty::flush() {
  while (pending_start_ < pending_.size()) {
    const ssize_t n =
        ::write(fd_, pending_.data() + pending_start_, pending_.size() - pending_start_);
    if (n > 0) {
      pending_start_ += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN: the terminal reads slower than we write; the rest waits. Any other failure
      // (a hung-up terminal) drops the output: nobody can see it.
      if (!(n < 0 && errno == EAGAIN)) pending_start_ = pending_.size();
      break;
    }
  }
  if (pending_start_ < pending_.size()) return false;
  pending_.clear();
  pending_start_ = 0;
  return true;
}

void Tty::restore() {
  if (!entered_) return;
  // A slow terminal gets a second to take what is pending; then the rest is dropped. Meanwhile
  // the restore stays armed: a signal gives the terminal back itself.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!flush() && std::chrono::steady_clock::now() < give_up) {
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, 50);
  }
  pending_.clear();
  pending_start_ = 0;
  {
    // The leave sequence and the modes as found (TCSANOW, not a flush: keys typed after the
    // last one read are the shell's); nothing when a stop has given the terminal back already.
    const run::SignalsHeld held;
    emergency_restore();
  }
  set_blocking(fd_, true);
  entered_ = false;
}

long Tty::read(std::span<std::uint8_t> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) return n;
    if (n == 0) return -1;  // end of file: the terminal is gone
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return 0;
    return -1;
  }
}

}  // namespace frontends::terminal
