// `--screenshot FILE.png`: wraps the screen's host and saves the display once, just before it is
// put back at the end of the run, or after the run when it ended before that. Any screen gets
// the screenshot by being wrapped.
#ifndef FRONTENDS_OUTPUTS_SCREENSHOT_HOST_H_
#define FRONTENDS_OUTPUTS_SCREENSHOT_HOST_H_

#include <string>

#include "frontends/outputs/pass_through_host.h"
#include "frontends/outputs/screenshot.h"

namespace frontends::outputs {

class ScreenshotHost : public PassThroughHost {
 public:
  // Into `file`, opened before the run; nothing is saved when it is null.
  ScreenshotHost(platform::Host& inner, AtomicFile* file)
      : PassThroughHost(inner), screenshot_(file) {}

  // Why the picture could not be written, or an empty text.
  const std::string& error() const { return screenshot_.error(); }

  void before_restore(platform::Machine& m) override;
  void finish(platform::Machine& m) override;

 private:
  Screenshot screenshot_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_SCREENSHOT_HOST_H_
