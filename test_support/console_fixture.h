// The console's tests on the shared fake PC: keystrokes typed in batches (each batch arrives
// together, while the editor waits), bells, waits and standard output read back, and a Runtime
// set up as start-up leaves it.
#ifndef TEST_SUPPORT_CONSOLE_FIXTURE_H_
#define TEST_SUPPORT_CONSOLE_FIXTURE_H_

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "runtime/errors.h"
#include "runtime/runtime.h"
#include "test_support/fake_machine.h"

namespace test_support {

using platform::Keystroke;

inline constexpr Keystroke kEnter{13, 0x1C};
inline constexpr Keystroke kEsc{27, 0x01};
inline constexpr Keystroke kBackspace{8, 0x0E};
inline constexpr Keystroke kTab{9, 0x0F};
inline constexpr Keystroke kCtrlC{3, 0x2E};
inline constexpr Keystroke kCtrlT{20, 0x14};
inline constexpr Keystroke kCtrlBreak{0, 0};
inline constexpr Keystroke kLeft{0, 75};
inline constexpr Keystroke kRight{0, 77};
inline constexpr Keystroke kHome{0, 71};
inline constexpr Keystroke kIns{0, 82};
inline constexpr Keystroke kCtrlLeft{0, 115};
inline constexpr Keystroke kCtrlRight{0, 116};

struct Redirection {
  bool input = false;
  bool output = false;
};

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { boot(); }

  // A fresh machine with a text mode of `cols` x `rows` and the given redirections. "Press any
  // key" is answered with Enter; the typed batches are for the editor.
  void boot(int cols = 80, int rows = 25, Redirection redirected = {},
            platform::KeyService service = platform::KeyService::standard) {
    platform::MachineConfig config;
    config.text_cols = cols;
    config.text_rows = rows;
    pc_ = std::make_unique<test_support::FakeMachine>(config);
    pc_->host.any_key_answer = kEnter;
    if (redirected.input) pc_->redirect_input("");
    if (redirected.output) pc_->redirect_output();
    runtime::StartupFacts& facts = rt().startup;
    facts.key_service = service;
    facts.adapter.is_vga = true;
    facts.display.mode = display().mode;
    facts.display.cursor_shape = display().cursor_shape;
    rt().screen.cols = cols;
    rt().screen.rows = rows;
    pc_->register_exit_list();
  }

  runtime::Runtime& rt() { return pc_->rt; }
  const platform::Display& display() const { return pc_->machine.display(); }

  // One batch of keystrokes, arriving together the next time the editor waits.
  void type(std::vector<Keystroke> batch) { pc_->host.key_batches.push_back(std::move(batch)); }
  void type(Keystroke k) { type(std::vector<Keystroke>{k}); }
  void type(std::string_view text) {
    std::vector<Keystroke> batch;
    for (char c : text) batch.push_back(Keystroke{static_cast<std::uint8_t>(c), 0x10});
    type(std::move(batch));
  }
  // Runs at every wait of the editor, before the next batch arrives.
  void at_each_wait(std::function<void(platform::Machine&)> f) {
    pc_->host.on_wait_for_key = [f = std::move(f)](platform::Machine& m, platform::KeyWait why) {
      if (why == platform::KeyWait::entry) f(m);
    };
  }
  // What standard input holds; boot with the input redirected first.
  void redirect_input(std::string bytes) { pc_->handles.input = std::move(bytes); }

  // Runs `step`; returns the exit status when it ended the program.
  template <typename Step>
  std::optional<int> run(Step step) {
    try {
      step();
    } catch (const runtime::ProgramExit& e) {
      return e.status;
    }
    return std::nullopt;
  }

  // Row `row` (1-based) as text, every cell's byte.
  std::string row_text(int row) const {
    std::string text;
    for (int col = 0; col < display().mode.cols; ++col) {
      text += static_cast<char>(display().cell(row - 1, col).ch);
    }
    return text;
  }
  // `text` padded with blanks to the width of a row.
  std::string padded(std::string_view text) const {
    std::string row(text);
    row.resize(static_cast<std::size_t>(display().mode.cols), ' ');
    return row;
  }
  std::string blank_row() const { return padded(""); }
  bool all_cells_grey_on_black() const {
    for (const platform::TextCell& c : display().cells) {
      if (c.attr != 0x07) return false;
    }
    return true;
  }
  // The output position, 1-based, as the console tracks it.
  std::pair<int, int> cursor() const { return {pc_->rt.screen.row, pc_->rt.screen.col}; }
  const std::string& stdout_bytes() const { return pc_->handles.output; }
  int bells() const { return pc_->host.count("bell"); }
  // What the display showed at each wait of the editor, "press any key" left out.
  std::vector<test_support::WaitSnapshot> waits() const {
    std::vector<test_support::WaitSnapshot> entry_waits;
    for (const test_support::WaitSnapshot& w : pc_->host.waits) {
      if (w.why == platform::KeyWait::entry) entry_waits.push_back(w);
    }
    return entry_waits;
  }
  int presents() const { return pc_->host.count("present"); }
  int key_prompts() const { return pc_->host.count("wait:any_key"); }

 private:
  std::unique_ptr<test_support::FakeMachine> pc_;
};

}  // namespace test_support

#endif  // TEST_SUPPORT_CONSOLE_FIXTURE_H_
