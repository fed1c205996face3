// The signals of the whole run, the same on every screen:
//  - every signal whose default action ends the process runs the ending cleanups first (the
//    temporary files removed, the terminal given back), then ends the process as that signal's
//    default action would, so that the status is the signal's usual one;
//  - SIGINT is Ctrl+Break: each one is a break request for the screen to type (a break in the
//    entry, dropped by the key poll while drawing);
//  - SIGXFSZ and SIGPIPE are ignored: a file over the size limit or a closed pipe is a failed
//    write, reported as such.
// A signal ignored when the run starts (SIGHUP under nohup, SIGINT in a background job) stays
// ignored. Every handler of the run holds back all the others while it runs (handler_mask()), so
// that a second signal close behind the first waits until the first one's work is done: the
// process ends by the first ending signal, with everything given back.
#ifndef FRONTENDS_RUN_RUN_SIGNALS_H_
#define FRONTENDS_RUN_RUN_SIGNALS_H_

#include <csignal>

namespace frontends::run {

// Installs the handlers for the rest of the process. Once, before any screen is opened.
void install_run_signals();

// Async-signal-safe work for an ending by signal.
using EndingCleanup = void (*)();
// Adds `cleanup` to those run by an ending by signal (in the order added; each one once).
// At most a few.
void add_ending_cleanup(EndingCleanup cleanup);

// The number of SIGINTs that arrived since the last call.
int take_break_requests();

// While set, SIGTERM does not end the process: it is a request to leave, taken by
// take_quit_request() (the window treats it as its close button).
void set_terminate_is_quit_request(bool on);
bool take_quit_request();

// What every signal handler of the run blocks while it runs: every signal that can be blocked.
sigset_t handler_mask();

// Holds back every signal the run handles while it lives; they arrive once it is gone. For the
// moments in which a handler would find a clean-up half done (the terminal half given back).
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace frontends::run

#endif  // FRONTENDS_RUN_RUN_SIGNALS_H_
