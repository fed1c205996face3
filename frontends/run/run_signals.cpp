// The handlers and their state. The state is file-static because a signal handler can reach
// nothing else; the counters are lock-free atomics, written by the handlers and read outside.
#include "frontends/run/run_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>

namespace frontends::run {
namespace {

// The signals whose default action ends the process and that a handler can catch; the
// real-time ones are added at run time. SIGINT, SIGPIPE and SIGXFSZ have their own rules.
constexpr std::array kEndingSignals = {
    SIGHUP,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
    SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSYS};

std::array<std::atomic<EndingCleanup>, 4> g_cleanups{};
std::atomic<pid_t> g_run_pid{0};
std::atomic<int> g_breaks{0};
std::atomic<int> g_breaks_taken{0};
std::atomic<bool> g_terminate_is_quit{false};
std::atomic<int> g_quits{0};
std::atomic<int> g_quits_taken{0};
// What was there before, for the ending itself (SIG_DFL, or a sanitizer's report of a crash).
std::array<struct sigaction, 65> g_previous{};

static_assert(std::atomic<int>::is_always_lock_free &&
                  std::atomic<EndingCleanup>::is_always_lock_free,
              "read and written by signal handlers");

void on_ending(int sig) {
  if (sig == SIGTERM && g_terminate_is_quit.load()) {
    g_quits.fetch_add(1);
    return;
  }
  // A child forked from the run (the display probe) gives back nothing of the parent's.
  if (::getpid() == g_run_pid.load()) {
    for (const auto& cleanup : g_cleanups) {
      if (EndingCleanup c = cleanup.load(); c != nullptr) c();
    }
  }
  // Raised again with the action that was there before ours and let through alone, it ends the
  // process here and now, while the other signals wait: the status is this signal's.
  ::sigaction(sig, &g_previous[static_cast<std::size_t>(sig)], nullptr);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::raise(sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

void on_interrupt(int) { g_breaks.fetch_add(1); }

// Installs `handler` for `sig` unless the signal was ignored from the start: one call that
// installs and reads what was there, and a second one only to put an ignored signal back (the
// signals are blocked meanwhile, see install_run_signals).
void take(int sig, void (*handler)(int)) {
  struct sigaction& previous = g_previous[static_cast<std::size_t>(sig)];
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_mask = handler_mask();
  sa.sa_flags = SA_RESTART;
  if (::sigaction(sig, &sa, &previous) != 0) return;
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN)
    ::sigaction(sig, &previous, nullptr);
}

int take_count(std::atomic<int>& arrived, std::atomic<int>& taken) {
  const int now = arrived.load();
  return now - taken.exchange(now);
}

}  // namespace

void install_run_signals() {
  g_run_pid.store(::getpid());
  // Blocked while they are taken: one arriving in between waits for the handler and the record
  // of what was there before it, or for its ignoring put back.
  sigset_t all, before;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int sig : kEndingSignals) take(sig, on_ending);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < static_cast<int>(g_previous.size()); ++sig) {
    take(sig, on_ending);
  }
  take(SIGINT, on_interrupt);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void add_ending_cleanup(EndingCleanup cleanup) {
  for (auto& slot : g_cleanups) {
    EndingCleanup expected = nullptr;
    if (slot.load() == cleanup || slot.compare_exchange_strong(expected, cleanup)) return;
  }
}

int take_break_requests() { return take_count(g_breaks, g_breaks_taken); }

void set_terminate_is_quit_request(bool on) { g_terminate_is_quit.store(on); }

bool take_quit_request() { return take_count(g_quits, g_quits_taken) > 0; }

sigset_t handler_mask() {
  sigset_t all{};
  sigfillset(&all);
  return all;
}

SignalsHeld::SignalsHeld() {
  const sigset_t all = handler_mask();
  ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace frontends::run
