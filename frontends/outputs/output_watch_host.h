// A host wrapper that ends the run at once when a named output could not be written (a full
// disk, the file size limit): at the first host call after the failure, by platform::HostStop
// with status 1 and no message of its own; the output's own error says what failed, once, at
// the end. Without it a run would go on, perhaps for hours, with its recording already lost.
#ifndef FRONTENDS_OUTPUTS_OUTPUT_WATCH_HOST_H_
#define FRONTENDS_OUTPUTS_OUTPUT_WATCH_HOST_H_

#include <functional>
#include <utility>

#include "frontends/outputs/pass_through_host.h"

namespace frontends::outputs {

class OutputWatchHost : public PassThroughHost {
 public:
  // `failed` tells whether an output has failed.
  OutputWatchHost(platform::Host& inner, std::function<bool()> failed)
      : PassThroughHost(inner), failed_(std::move(failed)) {}

  // The calls that may end the run (platform/host.h), each watched before and after.
  void pump_input(platform::Machine& m) override {
    watched([&] { inner_.pump_input(m); });
  }
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override {
    watched([&] { inner_.wait_for_key(m, why); });
  }
  void before_read(platform::Machine& m) override {
    watched([&] { inner_.before_read(m); });
  }
  void present(platform::Machine& m) override {
    watched([&] { inner_.present(m); });
  }
  void figure_complete(platform::Machine& m) override {
    watched([&] { inner_.figure_complete(m); });
  }

 private:
  template <typename Call>
  void watched(const Call& call) {
    stop_if_failed();
    call();
    stop_if_failed();
  }
  void stop_if_failed() const {
    if (failed_()) throw platform::HostStop{1, ""};
  }

  std::function<bool()> failed_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_OUTPUT_WATCH_HOST_H_
