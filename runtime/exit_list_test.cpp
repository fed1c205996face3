// The exit list: when the key prompt comes, what it discards, and the display put back after it,
// with the screenshot hook in between.
#include "runtime/exit_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/startup.h"
#include "test_support/fake_machine.h"

namespace runtime {
namespace {

using platform::VideoMode;

TEST(ExitList, KeyPromptOnlyAfterAnErrorWithNothingRedirected) {
  struct Row {
    std::uint16_t error;
    bool input_redirected, output_redirected, prompt;
  };
  const Row rows[] = {{0x1006, false, false, true}, {0x800D, false, false, true},
                      {0x1006, true, false, false}, {0x1006, false, true, false},
                      {0x1006, true, true, false},  {0, false, false, false}};
  for (const Row& r : rows) {
    test_support::FakeMachine m;
    m.rt.errors.current_error = r.error;
    m.rt.startup.console_input_redirected = r.input_redirected;
    m.rt.startup.console_output_redirected = r.output_redirected;
    if (r.output_redirected) m.redirect_output();
    m.host.give_key({'k', 0});
    run_exit_list(m.rt);
    const std::string row = std::to_string(r.error) + (r.input_redirected ? " in" : "") +
                            (r.output_redirected ? " out" : "");
    EXPECT_EQ(r.prompt, m.host.called("wait:any_key")) << row;
    EXPECT_EQ(r.prompt, m.host.called("pause")) << row;
    EXPECT_EQ(r.prompt ? "Hit any key to return to system" : "", m.text_row(1)) << row;
    EXPECT_EQ("", m.handles.output) << row;
  }
}

TEST(ExitList, KeyPromptDiscardsWaitingKeysAndReadsOneMore) {
  test_support::FakeMachine m;
  m.rt.errors.current_error = 0x1005;
  m.type("ab");
  m.rt.key_lookahead = platform::Keystroke{'c', 0};
  m.host.give_key({'k', 0x25});
  run_exit_list(m.rt);
  EXPECT_TRUE(m.host.called("wait:any_key")) << "a waiting key answered the prompt";
  EXPECT_TRUE(m.machine.keyboard().empty());
  EXPECT_FALSE(m.rt.key_lookahead);
  EXPECT_EQ((std::vector<std::string>{"key char=6B scan=25"}), m.trace)
      << "only the key that answers is taken";
  EXPECT_EQ(2, m.machine.display().cursor_row) << "CR, LF after the key";
}

TEST(ExitList, NormalEndLeavesTheKeyboardAlone) {
  test_support::FakeMachine m;
  m.type("ab");
  run_exit_list(m.rt);
  EXPECT_EQ(2u, m.machine.keyboard().size());
}

// Start-up captures the display, the main routine leaves it in mode 12, the end puts it back.
void draw_in_mode_12(Runtime& rt) {
  rt.screen.screen_used = true;
  rt.machine.video().set_video_mode(VideoMode{0x12, 80, 30});
  rt.machine.video().set_cursor_type(platform::kCursorOff);
  rt.machine.video().set_cursor_position(7, 9);
}

TEST(ExitList, PutsBackTheTextModeFoundAtStart) {
  struct Row {
    int cols, rows;
  };
  const Row rows[] = {{80, 25}, {40, 25}, {80, 43}, {80, 50}};
  for (const Row& r : rows) {
    platform::MachineConfig config;
    config.text_cols = r.cols;
    config.text_rows = r.rows;
    test_support::FakeMachine m(config);
    m.machine.video().set_cursor_type(0x0D0E);
    m.machine.video().set_cursor_position(3, 4);
    const VideoMode start = m.machine.display().mode;
    EXPECT_EQ(0, start_program(m.rt, draw_in_mode_12));
    const platform::Display& d = m.machine.display();
    const std::string row = std::to_string(r.cols) + "x" + std::to_string(r.rows);
    EXPECT_EQ(start, d.mode) << row;
    EXPECT_EQ(r.cols, d.mode.cols) << row;
    EXPECT_EQ(r.rows, d.mode.rows) << row;
    EXPECT_EQ(0, d.cursor_row) << row;
    EXPECT_EQ(0, d.cursor_col) << row;
    EXPECT_EQ(0x0D0E, d.cursor_shape) << row;
    EXPECT_EQ(r.cols, m.rt.screen.cols) << row;
    EXPECT_EQ(r.rows, m.rt.screen.rows) << row;
  }
}

TEST(ExitList, ScreenshotHookSeesTheScreenBeforeTheRestore) {
  test_support::FakeMachine m;
  std::uint8_t mode_seen = 0;
  m.host.on_before_restore = [&](platform::Machine& machine) {
    mode_seen = machine.display().mode.number;
  };
  m.rt.errors.current_error = 0x1006;
  m.host.give_key({'k', 0});
  m.rt.startup.display.mode = m.machine.display().mode;
  m.rt.screen.screen_used = true;
  m.machine.video().set_video_mode(VideoMode{0x12, 80, 30});
  run_exit_list(m.rt);
  EXPECT_EQ(0x12, mode_seen);
  EXPECT_EQ(0x03, m.machine.display().mode.number);
  const auto prompt = std::find(m.host.calls.begin(), m.host.calls.end(), "wait:any_key");
  const auto hook = std::find(m.host.calls.begin(), m.host.calls.end(), "before_restore");
  EXPECT_LT(prompt, hook) << "the key prompt comes first";
  EXPECT_NE(m.host.calls.end(), hook);
}

TEST(ExitList, UnusedScreenKeepsItsContents) {
  test_support::FakeMachine m;
  m.rt.startup.display.mode = VideoMode{0x03, 80, 25};
  m.machine.video().set_video_mode(VideoMode{0x12, 80, 30});
  run_exit_list(m.rt);
  EXPECT_EQ(0x12, m.machine.display().mode.number);
}

TEST(ExitList, RestoredScreenShowsTheLabelLineWhenItWasShown) {
  test_support::FakeMachine m;
  m.rt.startup.display.mode = m.machine.display().mode;
  m.rt.screen.screen_used = true;
  m.rt.screen.label_line_shown = true;
  m.machine.video().set_video_mode(VideoMode{0x12, 80, 30});
  run_exit_list(m.rt);
  EXPECT_EQ("1       2       3       4       5       6       7       8       9       10",
            m.text_row(24));
  EXPECT_EQ("", m.text_row(0));
}

}  // namespace
}  // namespace runtime
