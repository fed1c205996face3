// The picture is taken before the screen's host acts on the end, and after it has shown the
// display one last time.
#include "frontends/outputs/screenshot_host.h"

#include "platform/machine.h"

namespace frontends::outputs {

void ScreenshotHost::before_restore(platform::Machine& m) {
  screenshot_.take(m.display());
  inner_.before_restore(m);
}

void ScreenshotHost::finish(platform::Machine& m) {
  inner_.finish(m);
  screenshot_.take(m.display());  // the run ended before the display was put back
}

}  // namespace frontends::outputs
