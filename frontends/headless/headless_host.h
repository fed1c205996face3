// The headless screen: nothing is shown; keystrokes come from a key script, the clock may be
// scripted, and the screen can be saved as a PNG when the run ends.
#ifndef FRONTENDS_HEADLESS_HEADLESS_HOST_H_
#define FRONTENDS_HEADLESS_HEADLESS_HOST_H_

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "frontends/common/key_script.h"
#include "frontends/common/time_source.h"
#include "platform/host.h"

namespace frontends {

struct HeadlessOptions {
  KeyScript keys;
  std::optional<ScriptedClock> clock;
  std::optional<long> pixels_per_second;  // nothing: as fast as possible
  std::string screenshot;                 // empty: none
};

class HeadlessHost : public platform::Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);

  void pump_input(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void present(platform::Machine& m) override;
  void before_restore(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  platform::TimeOfDay time_of_day() override { return time_.now(); }
  void bell() override {}
  void pause() override {}

  // Saves the screenshot if the run ended without reaching the restore. Returns the error of a
  // screenshot that could not be written, or an empty text.
  std::string finish(platform::Machine& m);

 private:
  void save_screenshot(const platform::Machine& m);

  HeadlessOptions options_;
  TimeSource time_;
  std::size_t next_key_ = 0;
  int figures_to_wait_ = 0;
  bool screenshot_taken_ = false;
  std::string screenshot_error_;
  std::chrono::steady_clock::time_point pace_start_;
};

}  // namespace frontends

#endif  // FRONTENDS_HEADLESS_HEADLESS_HOST_H_
