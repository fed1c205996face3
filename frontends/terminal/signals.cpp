// Signal handlers and their state. The state is file-static because a signal handler can reach
// nothing else; everything in it is written before the handlers can run.
#include "frontends/terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include "frontends/run/run_signals.h"

namespace frontends::terminal {
namespace {

struct EmergencyRestore {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;
  termios saved{};
  std::array<char, 1024> bytes{};
  std::size_t length = 0;
};

EmergencyRestore g_restore;
int g_pipe[2] = {-1, -1};
std::terminate_handler g_previous_terminate = nullptr;

constexpr std::array<int, 4> kEventSignals = {SIGINT, SIGWINCH, SIGCONT, SIGTSTP};

struct SavedAction {
  int signal;
  struct sigaction action;
};
std::array<SavedAction, kEventSignals.size()> g_saved;

void notify(SignalEvent e) {
  const char c = static_cast<char>(e);
  [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &c, 1);  // a full pipe already holds events
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_mask = run::handler_mask();
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

void on_event(int sig) {
  const int saved_errno = errno;
  switch (sig) {
    case SIGINT:
      notify(SignalEvent::interrupt);
      break;
    case SIGWINCH:
      notify(SignalEvent::resize);
      break;
    case SIGCONT:
      notify(SignalEvent::resumed);
      break;
    case SIGTSTP:
      // Give the terminal back, stop for real, and on continuing ask for raw mode again.
      // SIGTSTP is blocked while its handler runs: unblock it so that the stop happens here,
      // not after the handler is back in place (which would call it again, for ever). The
      // other signals stay blocked until the handler returns: one that ends the run waits for
      // the terminal to be given back whole.
      emergency_restore();
      ::signal(SIGTSTP, SIG_DFL);
      {
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGTSTP);
        ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
      }
      ::raise(SIGTSTP);
      install(SIGTSTP, on_event);
      notify(SignalEvent::resumed);
      break;
    default:
      break;
  }
  errno = saved_errno;
}

[[noreturn]] void on_terminate() {
  {
    const run::SignalsHeld held;
    emergency_restore();
  }
  g_previous_terminate();
  for (;;) {
  }
}

}  // namespace

SignalGuard::SignalGuard() {
  // Without the pipe a stop, a resume or Ctrl+Break from outside would go unseen: after a resume
  // the terminal would stay as the stop left it, its keys echoed.
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = std::string("cannot watch for signals: ") + std::strerror(errno);
    g_pipe[0] = g_pipe[1] = -1;
    return;
  }
  read_fd_ = g_pipe[0];
  run::add_ending_cleanup(emergency_restore);
  std::size_t i = 0;
  for (int sig : kEventSignals) {
    SavedAction& saved = g_saved[i++];
    saved.signal = sig;
    ::sigaction(sig, nullptr, &saved.action);
    // SIGINT ignored from the start (a background job) stays ignored, as on every screen.
    const bool ignored =
        (saved.action.sa_flags & SA_SIGINFO) == 0 && saved.action.sa_handler == SIG_IGN;
    if (sig == SIGINT && ignored) continue;
    install(sig, on_event);
  }
  g_previous_terminate = std::set_terminate(on_terminate);
}

SignalGuard::~SignalGuard() {
  if (!error_.empty()) return;
  for (const SavedAction& s : g_saved) ::sigaction(s.signal, &s.action, nullptr);
  std::set_terminate(g_previous_terminate);
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

int SignalGuard::fd() const { return read_fd_; }

std::vector<SignalEvent> SignalGuard::take_events() {
  std::vector<SignalEvent> events;
  char buffer[64];
  ssize_t n = 0;
  while ((n = ::read(read_fd_, buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < n; ++i) events.push_back(static_cast<SignalEvent>(buffer[i]));
  }
  return events;
}

void arm_emergency_restore(int fd, const termios& saved, std::string_view bytes) {
  const run::SignalsHeld held;  // armed again, never seen half written
  g_restore.armed = 0;
  g_restore.fd = fd;
  g_restore.saved = saved;
  g_restore.length = std::min(bytes.size(), g_restore.bytes.size());
  std::memcpy(g_restore.bytes.data(), bytes.data(), g_restore.length);
  g_restore.armed = 1;
}

bool emergency_restore_armed() { return g_restore.armed != 0; }

void emergency_restore() {
  if (g_restore.armed == 0) return;
  const int saved_errno = errno;
  g_restore.armed = 0;
  std::size_t done = 0;
  while (done < g_restore.length) {
    const ssize_t n = ::write(g_restore.fd, g_restore.bytes.data() + done, g_restore.length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // The descriptor is non-blocking: wait a little for the terminal to read, but never
      // hang an ending on a terminal that has stopped reading.
      pollfd p{g_restore.fd, POLLOUT, 0};
      if (::poll(&p, 1, 500) <= 0) break;
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
  // TCSANOW: keys typed ahead stay for the shell, and the ending never waits on a terminal that
  // has stopped reading.
  ::tcsetattr(g_restore.fd, TCSANOW, &g_restore.saved);
  errno = saved_errno;
}

}  // namespace frontends::terminal
