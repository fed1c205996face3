// A host that wraps another and passes every call on to it: the base of the hosts that add
// something to any screen (the screenshot, the recording), which override only what they add to.
#ifndef FRONTENDS_OUTPUTS_PASS_THROUGH_HOST_H_
#define FRONTENDS_OUTPUTS_PASS_THROUGH_HOST_H_

#include "platform/host.h"

namespace frontends::outputs {

class PassThroughHost : public platform::Host {
 public:
  explicit PassThroughHost(platform::Host& inner) : inner_(inner) {}

  void pump_input(platform::Machine& m) override { inner_.pump_input(m); }
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override {
    inner_.wait_for_key(m, why);
  }
  void before_read(platform::Machine& m) override { inner_.before_read(m); }
  void present(platform::Machine& m) override { inner_.present(m); }
  void before_restore(platform::Machine& m) override { inner_.before_restore(m); }
  void figure_complete(platform::Machine& m) override { inner_.figure_complete(m); }
  platform::TimeOfDay time_of_day() override { return inner_.time_of_day(); }
  void bell() override { inner_.bell(); }
  void pause() override { inner_.pause(); }
  void finish(platform::Machine& m) override { inner_.finish(m); }

 protected:
  platform::Host& inner_;  // the screen's host, or another wrapper around it
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_PASS_THROUGH_HOST_H_
