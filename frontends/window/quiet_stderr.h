// Standard error sent nowhere while the display libraries start, which print their own notes
// there (libwayland's complaint about XDG_RUNTIME_DIR, under cron or ssh): what the user sees of
// a display that is missing is one line of ours.
#ifndef FRONTENDS_WINDOW_QUIET_STDERR_H_
#define FRONTENDS_WINDOW_QUIET_STDERR_H_

namespace frontends::window {

// While it lives, descriptor 2 is /dev/null; afterwards it is what it was.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_QUIET_STDERR_H_
