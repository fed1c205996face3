// A host for tests: records every call it gets, answers waits for a key from batches of keystrokes
// (or stops the run), notes what the display showed at each wait, reads a fixed time of day, and
// lets a test act at chosen moments.
#ifndef TEST_SUPPORT_FAKE_HOST_H_
#define TEST_SUPPORT_FAKE_HOST_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keystroke.h"

namespace test_support {

// The status a FakeHost stops the run with when a wait for a key finds none to give.
inline constexpr int kNoKeyStatus = 3;

// What the display showed when a wait for a key began.
struct WaitSnapshot {
  platform::KeyWait why;
  std::uint16_t cursor_shape;
  int cursor_row;  // 0-based, the hardware cursor
  int cursor_col;
};

class FakeHost : public platform::Host {
 public:
  // Call log, one word per call: "wait:entry", "wait:any_key", "present", "before_restore",
  // "figure_complete", "time", "bell", "pause". pump_input is not logged: it is called often.
  std::vector<std::string> calls;
  // Each wait for a key takes the next batch; its keystrokes arrive together. When none is left
  // the wait throws HostStop with kNoKeyStatus.
  std::deque<std::vector<platform::Keystroke>> key_batches;
  // When set, "press any key" waits get this keystroke and leave the batches to the entry waits.
  std::optional<platform::Keystroke> any_key_answer;
  std::vector<WaitSnapshot> waits;  // one per wait for a key, in order
  platform::TimeOfDay time;
  // Called at the moment named; the count is of that call, from 1.
  std::function<void(platform::Machine&)> on_before_restore;
  std::function<void(platform::Machine&, platform::KeyWait)> on_wait_for_key;  // before the key
  std::function<void(platform::Machine&, int)> on_figure_complete;
  std::function<void(platform::Machine&, int)> on_time_of_day;

  // A batch of one keystroke for the next wait that takes a batch.
  void give_key(platform::Keystroke k) { key_batches.push_back({k}); }
  // How many times the call named as in the log was made.
  int count(std::string_view call) const;
  bool called(std::string_view call) const { return count(call) > 0; }

  void pump_input(platform::Machine&) override {}
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void present(platform::Machine&) override { calls.emplace_back("present"); }
  void before_restore(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  platform::TimeOfDay time_of_day() override;
  void bell() override { calls.emplace_back("bell"); }
  void pause() override { calls.emplace_back("pause"); }

  // Sets the machine the time_of_day hook acts on. REQUIRES: called before time_of_day.
  void attach(platform::Machine& m) { machine_ = &m; }

 private:
  platform::Machine* machine_ = nullptr;
  int figures_ = 0;
  int readings_ = 0;
};

}  // namespace test_support

#endif  // TEST_SUPPORT_FAKE_HOST_H_
