// A virtual PC on a FakeHost and FakeHandles with a Runtime on it, plus the one-line helpers that
// tests read as transcripts: type keys, redirect a handle, read a text row, catch the ending.
#ifndef TEST_SUPPORT_FAKE_MACHINE_H_
#define TEST_SUPPORT_FAKE_MACHINE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "runtime/runtime.h"
#include "test_support/fake_handles.h"
#include "test_support/fake_host.h"

namespace test_support {

class FakeMachine {
 public:
  explicit FakeMachine(const platform::MachineConfig& config = {});
  FakeMachine(const FakeMachine&) = delete;
  FakeMachine& operator=(const FakeMachine&) = delete;

  FakeHost host;
  FakeHandles handles;
  platform::Machine machine;
  runtime::Runtime rt;
  std::vector<std::string> trace;  // every trace line, in order

  // Puts keystrokes into the keyboard queue, as if typed before the call.
  void type(platform::Keystroke k) { machine.keyboard().type(k); }
  void type(std::string_view chars);
  // Standard input becomes a file holding `bytes`; standard output becomes a file. The start-up
  // flags say so too, for tests that skip the start-up.
  void redirect_input(std::string_view bytes);
  void redirect_output();
  // The characters of text row `row` (0-based), trailing blanks removed.
  std::string text_row(int row) const;
  // Marks the exit list as registered, as start-up does, for tests that call the ending directly.
  void register_exit_list() { rt.errors.exit_list_registered = true; }
};

// Runs `f`, which must end the program; returns the exit status it ended with, or nothing (and a
// test failure) when it returned or stopped otherwise.
std::optional<int> exit_status_of(const std::function<void()>& f);

}  // namespace test_support

#endif  // TEST_SUPPORT_FAKE_MACHINE_H_
