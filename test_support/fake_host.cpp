// The recording host.
#include "test_support/fake_host.h"

#include <cassert>

#include "platform/machine.h"

namespace test_support {

void FakeHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  calls.emplace_back(why == platform::KeyWait::entry ? "wait:entry" : "wait:any_key");
  if (on_wait_for_key) on_wait_for_key(m, why);
  if (keys_for_waits.empty()) throw platform::HostStop{kNoKeyStatus, "no key to give"};
  m.keyboard().type(keys_for_waits.front());
  keys_for_waits.pop_front();
}

void FakeHost::before_restore(platform::Machine& m) {
  calls.emplace_back("before_restore");
  if (on_before_restore) on_before_restore(m);
}

void FakeHost::figure_complete(platform::Machine& m) {
  calls.emplace_back("figure_complete");
  ++figures_;
  if (on_figure_complete) on_figure_complete(m, figures_);
}

platform::TimeOfDay FakeHost::time_of_day() {
  calls.emplace_back("time");
  ++readings_;
  if (on_time_of_day) {
    assert(machine_ != nullptr);
    on_time_of_day(*machine_, readings_);
  }
  return time;
}

}  // namespace test_support
