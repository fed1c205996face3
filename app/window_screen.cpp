// The window screen of a build with SDL2.
#include "app/window_screen.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "frontends/window/display_probe.h"
#include "frontends/window/window_host.h"

namespace app {

bool window_screen_built() { return true; }

bool window_opens() { return frontends::window::window_display_problem().empty(); }

// Started from a desktop, with no terminal at all, the window is the console both ways. Asked
// for by name, the display is probed first, so that a missing one is told in one line of ours.
int run_in_window(const Options& o, const ScreenRun& run) {
  if (o.screen == Screen::window) {
    const std::string problem = frontends::window::window_display_problem();
    if (!problem.empty()) {
      std::cerr << "rings: cannot open the window: " << problem << '\n';
      return 1;
    }
  }
  const bool no_terminal = isatty(0) == 0 && isatty(1) == 0 && isatty(2) == 0;
  frontends::run::StdioHandles handles(no_terminal || isatty(0) != 0,
                                       no_terminal || isatty(1) != 0);
  try {
    frontends::window::WindowHost host(
        frontends::window::WindowOptions{{o.clock, o.speed.watched()}, o.aspect});
    return run(host, handles);
  } catch (const platform::HostStop& stop) {
    std::cerr << stop.message << '\n';
    return stop.status;
  }
}

}  // namespace app
