// `--screenshot FILE.png`: wraps the screen's host and saves the display once, just before it is
// put back at the end of the run, or after the run when it ended before that. Any screen gets
// the screenshot by being wrapped.
#ifndef FRONTENDS_COMMON_SCREENSHOT_HOST_H_
#define FRONTENDS_COMMON_SCREENSHOT_HOST_H_

#include <string>
#include <utility>

#include "frontends/common/screenshot.h"
#include "platform/host.h"

namespace frontends {

class ScreenshotHost : public platform::Host {
 public:
  // Nothing is saved when `path` is empty.
  ScreenshotHost(platform::Host& inner, std::string path)
      : inner_(inner), screenshot_(std::move(path)) {}

  // Why the picture could not be written, or an empty text.
  const std::string& error() const { return screenshot_.error(); }

  void pump_input(platform::Machine& m) override { inner_.pump_input(m); }
  void before_read(platform::Machine& m) override { inner_.before_read(m); }
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override {
    inner_.wait_for_key(m, why);
  }
  void present(platform::Machine& m) override { inner_.present(m); }
  void before_restore(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override { inner_.figure_complete(m); }
  platform::TimeOfDay time_of_day() override { return inner_.time_of_day(); }
  void bell() override { inner_.bell(); }
  void pause() override { inner_.pause(); }
  void finish(platform::Machine& m) override;

 private:
  platform::Host& inner_;
  Screenshot screenshot_;
};

}  // namespace frontends

#endif  // FRONTENDS_COMMON_SCREENSHOT_HOST_H_
