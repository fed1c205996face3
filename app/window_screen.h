// The window screen where the build has one (window_screen.cpp, with SDL2), or its absence
// (no_window_screen.cpp); app/CMakeLists.txt builds the one that fits.
#ifndef APP_WINDOW_SCREEN_H_
#define APP_WINDOW_SCREEN_H_

#include <functional>

#include "app/options.h"
#include "frontends/run/stdio_handles.h"
#include "platform/host.h"

namespace app {

// Whether this build has the window screen.
bool window_screen_built();

// Whether a window can really be shown now.
bool window_opens();

// The run on a screen's host, with the standard handles as the screen's console.
using ScreenRun = std::function<int(platform::Host& host, frontends::run::StdioHandles& handles)>;

// Opens the window and runs `run` in it; returns its status, or 1 with a line on standard error
// when no window opens.
int run_in_window(const Options& o, const ScreenRun& run);

}  // namespace app

#endif  // APP_WINDOW_SCREEN_H_
