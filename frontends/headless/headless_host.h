// The headless screen: nothing is shown; keystrokes come from a key script and the clock may be
// scripted.
#ifndef FRONTENDS_HEADLESS_HEADLESS_HOST_H_
#define FRONTENDS_HEADLESS_HEADLESS_HOST_H_

#include <chrono>
#include <optional>

#include "frontends/keyboard/key_script.h"
#include "frontends/keyboard/scripted_keys.h"
#include "frontends/run/pace.h"
#include "frontends/run/run_settings.h"
#include "frontends/run/time_source.h"
#include "platform/host.h"

namespace frontends::headless {

struct HeadlessOptions {
  keyboard::KeyScript keys;
  run::RunSettings run;
};

class HeadlessHost : public platform::Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);

  void pump_input(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void present(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  platform::TimeOfDay time_of_day() override { return time_.now(); }
  void bell() override {}
  void pause() override {}

 private:
  HeadlessOptions options_;
  run::TimeSource time_;
  keyboard::ScriptedKeys keys_;
  run::Pace pace_;
};

}  // namespace frontends::headless

#endif  // FRONTENDS_HEADLESS_HEADLESS_HOST_H_
