// The recording host.
#include "test_support/fake_host.h"

#include <algorithm>
#include <cassert>

#include "platform/machine.h"

namespace test_support {

// The calls here log their name before running the test's hook, so a hook that counts calls sees
// its own. A wait for a key ends with keystrokes typed into the machine or with an exception.
int FakeHost::count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  calls.emplace_back(why == platform::KeyWait::entry ? "wait:entry" : "wait:any_key");
  const platform::Display& d = m.display();
  // Recorded before the hook runs, so a hook that throws still leaves its wait on record.
  waits.push_back(WaitSnapshot{why, d.cursor_shape, d.cursor_row, d.cursor_col});
  if (on_wait_for_key) on_wait_for_key(m, why);
  if (why == platform::KeyWait::any_key && any_key_answer) {
    m.keyboard().type(*any_key_answer);
    return;
  }
  // An any_key wait with no answer set also comes here and uses up a batch.
  if (key_batches.empty()) throw platform::HostStop{kNoKeyStatus, "no key to give"};
  for (platform::Keystroke k : key_batches.front()) m.keyboard().type(k);
  key_batches.pop_front();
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
    // Only the hook needs the machine, so without one the time can be read before attach.
    assert(machine_ != nullptr);
    on_time_of_day(*machine_, readings_);
  }
  return time;
}

}  // namespace test_support
