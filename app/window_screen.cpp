// The window screen: its start tried once, then the window host on it.
#include "app/window_screen.h"

#include <unistd.h>

#include <iostream>
#include <utility>

#include "app/build_features.h"
#include "frontends/window/window_host.h"
#include "frontends/window/window_start.h"

namespace app {

bool WindowScreen::opens() {
  if (!problem_) {
    problem_.emplace();
    if (window_screen_built()) {
      system_ = frontends::window::start_window_system(&*problem_);
    } else {
      *problem_ = "this build has no window screen";
    }
  }
  return problem_->empty();
}

// Started from a desktop, with no terminal at all, the window is the console both ways. A window
// that does not open is told in one line of ours, and so is a window taken away from outside,
// which makes a clean end status 1.
int WindowScreen::run(const Options& o, const ScreenRun& run) {
  if (!opens()) {
    std::cerr << "rings: cannot open the window: " << *problem_ << '\n';
    return 1;
  }
  const bool no_terminal = isatty(0) == 0 && isatty(1) == 0 && isatty(2) == 0;
  frontends::run::StdioHandles handles(no_terminal || isatty(0) != 0,
                                       no_terminal || isatty(1) != 0);
  try {
    frontends::window::WindowHost host(
        std::move(system_),
        frontends::window::WindowOptions{{o.clock, o.speed.watched()}, o.aspect});
    const int status = run(host, handles);
    if (host.lost().empty()) return status;
    std::cerr << host.lost() << '\n';
    return status == 0 ? 1 : status;
  } catch (const platform::HostStop& stop) {
    std::cerr << stop.message << '\n';
    return stop.status;
  }
}

}  // namespace app
