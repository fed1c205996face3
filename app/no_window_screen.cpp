// A build without SDL2: no window screen, and --screen does not offer it.
#include <iostream>

#include "app/window_screen.h"

namespace app {

bool window_screen_built() { return false; }

bool window_opens() { return false; }

int run_in_window(const Options&, const ScreenRun&) {
  std::cerr << "rings: this build has no window screen\n";
  return 1;
}

}  // namespace app
