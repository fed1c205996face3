// `--screenshot FILE.png`: wraps the screen's host and saves the display once, just before it is
// put back at the end of the run, or after the run when it ended before that. Any screen gets
// the screenshot by being wrapped.
#ifndef FRONTENDS_OUTPUTS_SCREENSHOT_HOST_H_
#define FRONTENDS_OUTPUTS_SCREENSHOT_HOST_H_

#include <string>
#include <utility>

#include "frontends/outputs/pass_through_host.h"
#include "frontends/outputs/screenshot.h"

namespace frontends::outputs {

class ScreenshotHost : public PassThroughHost {
 public:
  // Nothing is saved when `path` is empty.
  ScreenshotHost(platform::Host& inner, std::string path)
      : PassThroughHost(inner), screenshot_(std::move(path)) {}

  // Why the picture could not be written, or an empty text.
  const std::string& error() const { return screenshot_.error(); }

  void before_restore(platform::Machine& m) override;
  void finish(platform::Machine& m) override;

 private:
  Screenshot screenshot_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_SCREENSHOT_HOST_H_
