// The fake machine and its helpers.
#include "test_support/fake_machine.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"

namespace test_support {

// Builds the machine on the host and handles, then the Runtime on that machine, in the order the
// members are declared. The redirect helpers change a handle and its start-up flag together, and
// exit_status_of turns the exception that ends a run into a status.
FakeMachine::FakeMachine(const platform::MachineConfig& config)
    : machine(host, handles, config), rt(machine) {
  host.attach(machine);
  machine.trace().attach([this](std::string_view line) { trace.emplace_back(line); });
}

void FakeMachine::type(std::string_view chars) {
  for (char c : chars) type(platform::Keystroke{static_cast<std::uint8_t>(c), 0});
}

void FakeMachine::redirect_input(std::string_view bytes) {
  handles.input_console = false;
  handles.input = bytes;
  rt.startup.console_input_redirected = true;
}

void FakeMachine::redirect_output() {
  handles.output_console = false;
  rt.startup.console_output_redirected = true;
}

std::string FakeMachine::text_row(int row) const {
  const platform::Display& d = machine.display();
  std::string text;
  for (int col = 0; col < d.mode.cols; ++col) text += static_cast<char>(d.cell(row, col).ch);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<int> exit_status_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::ProgramExit& e) {
    return e.status;
  } catch (const platform::HostStop& e) {
    // ADD_FAILURE does not leave the function, so the empty result is returned explicitly.
    ADD_FAILURE() << "the host stopped the run: " << e.message;
    return std::nullopt;
  }
  ADD_FAILURE() << "the program did not end";
  return std::nullopt;
}

}  // namespace test_support
