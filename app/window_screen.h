// The window screen as app/ sees it: whether a window opens, and the run in it. SDL's video is
// started once, by the first of the two to be asked, and kept for the run.
#ifndef APP_WINDOW_SCREEN_H_
#define APP_WINDOW_SCREEN_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "frontends/run/stdio_handles.h"
#include "frontends/window/window_system.h"
#include "platform/host.h"

namespace app {

// The run on a screen's host, with the standard handles as the screen's console.
using ScreenRun = std::function<int(platform::Host& host, frontends::run::StdioHandles& handles)>;

class WindowScreen {
 public:
  // Whether a window can really be shown now: this build has the window screen, a display is
  // named, the module loads, and SDL's video starts on that display.
  bool opens();
  // Opens the window and runs `run` in it; returns its status, or 1 with a line on standard
  // error when no window opens.
  int run(const Options& o, const ScreenRun& run);

 private:
  std::optional<std::string> problem_;  // once tried: empty when the video started
  std::unique_ptr<frontends::window::WindowSystem> system_;
};

}  // namespace app

#endif  // APP_WINDOW_SCREEN_H_
