// The start-up sequence: the version checks, "NO87=", the keyboard-service choice, the
// redirection flags and the display facts.
#include "runtime/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support/fake_machine.h"

namespace runtime {
namespace {

void mark_main(Runtime& rt) { rt.machine.trace().line("main"); }

bool main_ran(const test_support::FakeMachine& m) {
  return std::find(m.trace.begin(), m.trace.end(), "main") != m.trace.end();
}

TEST(StartProgram, No87ValueIsShownUnlessBlank) {
  struct Row {
    std::vector<std::string> env;
    const char* output;
  };
  const Row rows[] = {{{"NO87=hello"}, "hello\r\n"},
                      {{"PATH=/bin", "NO87=  coprocessor off "}, "coprocessor off \r\n"},
                      {{"NO87=   "}, ""},
                      {{"NO87="}, ""},
                      {{"XNO87=a"}, ""},
                      {{"no87=a"}, ""},
                      {{"NO87"}, ""},
                      {{}, ""}};
  for (const Row& r : rows) {
    platform::MachineConfig config;
    config.environment = r.env;
    test_support::FakeMachine m(config);
    m.redirect_output();
    EXPECT_EQ(0, start_program(m.rt, mark_main)) << r.output;
    EXPECT_EQ(r.output, m.handles.output) << (r.env.empty() ? "" : r.env.back());
    EXPECT_TRUE(main_ran(m));
  }
}

TEST(StartProgram, DosVersionChecks) {
  struct Row {
    int major, minor;
    const char* output;
    bool runs;
  };
  const Row rows[] = {{1, 0, "", false},
                      {1, 99, "", false},
                      {2, 0, "\r\nRequires DOS 2.10 or later\r\n", false},
                      {2, 1, "\r\nRequires DOS 2.10 or later\r\n", false},
                      {2, 9, "\r\nRequires DOS 2.10 or later\r\n", false},
                      {2, 10, "", true},
                      {3, 0, "", true},
                      {6, 22, "", true}};
  for (const Row& r : rows) {
    platform::MachineConfig config;
    config.dos_version = {r.major, r.minor};
    config.environment = {"NO87=x"};
    test_support::FakeMachine m(config);
    m.redirect_output();
    const std::string row = std::to_string(r.major) + "." + std::to_string(r.minor);
    EXPECT_EQ(0, start_program(m.rt, mark_main)) << row;
    const std::string no87 = r.major >= 2 ? "x\r\n" : "";
    EXPECT_EQ(no87 + r.output, m.handles.output) << row;
    EXPECT_EQ(r.runs, main_ran(m)) << row;
    EXPECT_EQ(r.runs, !m.host.calls.empty()) << row << ": the exit list runs only after a start";
  }
}

TEST(StartProgram, Dos20FailureOnTheConsoleAsksForNoKey) {
  platform::MachineConfig config;
  config.dos_version = {2, 0};
  test_support::FakeMachine m(config);
  EXPECT_EQ(0, start_program(m.rt, mark_main));
  EXPECT_EQ("Requires DOS 2.10 or later", m.text_row(1));
  EXPECT_TRUE(m.host.calls.empty());
}

TEST(StartProgram, ChoosesTheEnhancedKeyboardByModelAndFlags) {
  struct Row {
    std::uint8_t model, flags;
    bool enhanced;
  };
  const Row rows[] = {{0xFC, 0x10, true},  {0xFB, 0x10, true},  {0x00, 0x10, true},
                      {0xFE, 0x10, true},  {0xFE, 0xFF, true},  {0xFD, 0x10, false},
                      {0xFF, 0x10, false}, {0xFC, 0x00, false}, {0xFC, 0xEF, false}};
  for (const Row& r : rows) {
    test_support::FakeMachine m;
    m.machine.bios().model = r.model;
    m.machine.bios().keyboard_flags = r.flags;
    start_program(m.rt, mark_main);
    EXPECT_EQ(r.enhanced, m.rt.startup.key_service == platform::KeyService::enhanced)
        << std::hex << int{r.model} << " " << int{r.flags};
  }
}

TEST(StartProgram, RecordsTheRedirectionFlags) {
  for (int in = 0; in < 2; ++in) {
    for (int out = 0; out < 2; ++out) {
      test_support::FakeMachine m;
      m.handles.input_console = in == 0;
      m.handles.output_console = out == 0;
      start_program(m.rt, mark_main);
      EXPECT_EQ(in == 1, m.rt.startup.console_input_redirected) << in << out;
      EXPECT_EQ(out == 1, m.rt.startup.console_output_redirected) << in << out;
    }
  }
}

TEST(StartProgram, CapturesTheDisplayAndRunningPastTheMainRoutineIsANormalEnd) {
  platform::MachineConfig config;
  config.text_cols = 40;
  test_support::FakeMachine m(config);
  m.redirect_output();
  m.machine.video().set_cursor_position(5, 6);
  EXPECT_EQ(0, start_program(m.rt, mark_main));
  const DisplayAtStart& start = m.rt.startup.display;
  EXPECT_EQ(0x01, start.mode.number);
  EXPECT_EQ(40, start.mode.cols);
  EXPECT_EQ(5, start.cursor_row);
  EXPECT_EQ(6, start.cursor_col);
  EXPECT_EQ(m.machine.bios().equipment, start.equipment);
  EXPECT_EQ(0, m.rt.errors.current_error);
  EXPECT_EQ((std::vector<std::string>{"main", "exit status=0"}), m.trace);
}

TEST(ExamineAdapter, Mode12NeedsAVgaOnAColourDisplay) {
  struct Row {
    platform::Adapter adapter;
    bool is_vga, mode12;
  };
  const Row rows[] = {{platform::Adapter::vga, true, true},
                      {platform::Adapter::ega, false, false},
                      {platform::Adapter::mono, true, false}};
  for (const Row& r : rows) {
    platform::MachineConfig config;
    config.adapter = r.adapter;
    test_support::FakeMachine m(config);
    start_program(m.rt, mark_main);
    const int row = static_cast<int>(r.adapter);
    EXPECT_EQ(r.is_vga, m.rt.startup.adapter.is_vga) << row;
    EXPECT_EQ(r.mode12, m.rt.startup.adapter.mode12_available) << row;
    EXPECT_EQ(m.machine.bios().equipment, m.rt.startup.adapter.equipment_seen) << row;
  }
}

}  // namespace
}  // namespace runtime
