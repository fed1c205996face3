// A virtual PC for the console's tests: a fake host that delivers keystrokes in batches (each
// batch arrives together, while the editor waits) and counts bells, fake standard handles with
// byte transcripts, and a Runtime set up as start-up leaves it.
#ifndef CONSOLE_CONSOLE_FIXTURE_TEST_H_
#define CONSOLE_CONSOLE_FIXTURE_TEST_H_

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "runtime/errors.h"
#include "runtime/runtime.h"

namespace console {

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

// What the display showed when the editor began to wait for a key.
struct WaitSnapshot {
  std::uint16_t cursor_shape;
  int cursor_row;  // 0-based, the hardware cursor
  int cursor_col;
};

class FakeHost : public platform::Host {
 public:
  void pump_input(platform::Machine&) override {}
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override {
    if (why == platform::KeyWait::any_key) {
      ++key_prompts;
      m.keyboard().type(kEnter);
      return;
    }
    const platform::Display& d = m.display();
    waits.push_back(WaitSnapshot{d.cursor_shape, d.cursor_row, d.cursor_col});
    if (on_wait) on_wait(m);
    if (batches.empty()) throw platform::HostStop{3, "the test typed no further keys"};
    for (Keystroke k : batches.front()) m.keyboard().type(k);
    batches.pop_front();
  }
  void present(platform::Machine&) override { ++presents; }
  void before_restore(platform::Machine&) override {}
  void figure_complete(platform::Machine&) override {}
  platform::TimeOfDay time_of_day() override { return {}; }
  void bell() override { ++bells; }
  void pause() override {}

  std::deque<std::vector<Keystroke>> batches;
  std::vector<WaitSnapshot> waits;
  std::function<void(platform::Machine&)> on_wait;  // runs at each wait, before the batch
  int bells = 0;
  int presents = 0;
  int key_prompts = 0;
};

class FakeHandles : public platform::StdHandles {
 public:
  bool is_console(int handle) const override {
    return handle == 0 ? input_is_console : output_is_console;
  }
  platform::ReadResult read_byte() override {
    if (next >= input.size()) return {platform::IoStatus::end, 0};
    return {platform::IoStatus::ok, static_cast<std::uint8_t>(input[next++])};
  }
  platform::IoStatus write(std::span<const std::uint8_t> bytes) override {
    output.append(bytes.begin(), bytes.end());
    return platform::IoStatus::ok;
  }

  bool input_is_console = true;
  bool output_is_console = true;
  std::string input;
  std::size_t next = 0;
  std::string output;
};

struct Redirection {
  bool input = false;
  bool output = false;
};

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { boot(); }

  // A fresh machine with a text mode of `cols` x `rows` and the given redirections.
  void boot(int cols = 80, int rows = 25, Redirection redirected = {},
            platform::KeyService service = platform::KeyService::standard) {
    rt_.reset();
    machine_.reset();
    host_.batches.clear();
    host_.waits.clear();
    host_.on_wait = nullptr;
    host_.bells = host_.presents = host_.key_prompts = 0;
    handles_.input.clear();
    handles_.next = 0;
    handles_.output.clear();
    handles_.input_is_console = !redirected.input;
    handles_.output_is_console = !redirected.output;
    platform::MachineConfig config;
    config.text_cols = cols;
    config.text_rows = rows;
    machine_ = std::make_unique<platform::Machine>(host_, handles_, config);
    rt_ = std::make_unique<runtime::Runtime>(*machine_);
    runtime::StartupFacts& facts = rt_->startup;
    facts.console_input_redirected = redirected.input;
    facts.console_output_redirected = redirected.output;
    facts.key_service = service;
    facts.adapter.is_vga = true;
    facts.display.mode = machine_->display().mode;
    facts.display.cursor_shape = machine_->display().cursor_shape;
    rt_->screen.cols = cols;
    rt_->screen.rows = rows;
    rt_->errors.exit_list_registered = true;
  }

  runtime::Runtime& rt() { return *rt_; }
  const platform::Display& display() const { return machine_->display(); }

  // One batch of keystrokes, arriving together the next time the editor waits.
  void type(std::vector<Keystroke> batch) { host_.batches.push_back(std::move(batch)); }
  void type(Keystroke k) { type(std::vector<Keystroke>{k}); }
  void type(std::string_view text) {
    std::vector<Keystroke> batch;
    for (char c : text) batch.push_back(Keystroke{static_cast<std::uint8_t>(c), 0x10});
    type(std::move(batch));
  }
  // Runs at every wait of the editor, before the next batch arrives.
  void at_each_wait(std::function<void(platform::Machine&)> f) { host_.on_wait = std::move(f); }
  void redirect_input(std::string bytes) { handles_.input = std::move(bytes); }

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
  std::pair<int, int> cursor() const { return {rt_->screen.row, rt_->screen.col}; }
  const std::string& stdout_bytes() const { return handles_.output; }
  int bells() const { return host_.bells; }
  const std::vector<WaitSnapshot>& waits() const { return host_.waits; }
  int presents() const { return host_.presents; }
  int key_prompts() const { return host_.key_prompts; }

 private:
  FakeHost host_;
  FakeHandles handles_;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<runtime::Runtime> rt_;
};

}  // namespace console

#endif  // CONSOLE_CONSOLE_FIXTURE_TEST_H_
