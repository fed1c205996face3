// The error report, the break report, the low-level errors, the interceptor and the endings.
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/startup.h"
#include "test_support/fake_machine.h"

namespace runtime {
namespace {

using test_support::exit_status_of;

class ErrorsTest : public ::testing::Test {
 protected:
  ErrorsTest() {
    m_.redirect_output();
    m_.register_exit_list();
  }
  test_support::FakeMachine m_;
  Runtime& rt_ = m_.rt;
};

TEST_F(ErrorsTest, ReportsInTheirFormat) {
  struct Row {
    int code;
    std::uint16_t site;
    const char* report;
  };
  const Row rows[] = {
      {5, 0x0036, "\r\nIllegal function call in module QUILMOR  at address 1000:0036\r\n"},
      {6, 0x01AB, "\r\nOverflow in module QUILMOR  at address 1000:01AB\r\n"},
      {62, 0x0029, "\r\nInput past end of file in module QUILMOR  at address 1000:0029\r\n"},
      {1, 0x0012, "\r\nUnprintable error in module QUILMOR  at address 1000:0012\r\n"},
      {255, 0x0012, "\r\nUnprintable error in module QUILMOR  at address 1000:0012\r\n"},
      {0x9007, 0x00FE, "\r\nOut of stack space in module QUILMOR  at address 1000:00FE\r\n"},
      {0x9400, 0x0012, "\r\nNo line number in module QUILMOR  at address 1000:0012\r\n"},
      {0x9800, 0x0012, "\r\nRequires DOS 2.10 or later\r\n"},
      {0x9802, 0x0012, "\r\nOut of memory\r\n"},
  };
  for (const Row& r : rows) {
    test_support::FakeMachine m;
    m.redirect_output();
    m.register_exit_list();
    m.rt.errors.call_site = r.site;
    EXPECT_EQ(0, exit_status_of([&] { raise_error(m.rt, r.code); })) << r.code;
    EXPECT_EQ(r.report, m.handles.output) << r.code;
    const int full = r.code < 0x100 ? 0x1000 + r.code : r.code;
    EXPECT_EQ(full, m.rt.errors.current_error) << r.code;
  }
}

TEST_F(ErrorsTest, TracesTheReportAndTheExit) {
  exit_status_of([&] { raise_error(rt_, 11); });
  EXPECT_EQ((std::vector<std::string>{"error code=100B", "exit status=0"}), m_.trace);
}

TEST_F(ErrorsTest, StartUpFailureSkipsTheExitList) {
  test_support::FakeMachine m;  // on the console: an error there would ask for a key
  m.register_exit_list();
  EXPECT_EQ(0, exit_status_of([&] { raise_error(m.rt, 0x9800); }));
  EXPECT_TRUE(m.host.calls.empty()) << m.host.calls.front();
  EXPECT_EQ("Requires DOS 2.10 or later", m.text_row(1));
}

TEST_F(ErrorsTest, InterceptorTakesTheErrorInstead) {
  {
    ErrorInterceptor guard(rt_);
    try {
      raise_error(rt_, 13);
      ADD_FAILURE() << "raise_error returned";
    } catch (const InterceptedError& e) {
      EXPECT_EQ(13, e.number);
    }
  }
  EXPECT_EQ("", m_.handles.output);
  EXPECT_EQ(0, rt_.errors.current_error);
  EXPECT_FALSE(rt_.errors.error_interceptor);
  EXPECT_EQ(0, exit_status_of([&] { raise_error(rt_, 13); })) << "the slot is empty again";
  EXPECT_EQ(0x100D, rt_.errors.current_error);
}

TEST_F(ErrorsTest, IntegerOrOverflow) {
  EXPECT_EQ(-7, integer_or_overflow(rt_, std::int16_t{-7}));
  EXPECT_EQ(0, exit_status_of([&] { integer_or_overflow(rt_, std::nullopt); }));
  EXPECT_EQ(0x1006, rt_.errors.current_error);
}

TEST_F(ErrorsTest, BreakReportEmptiesTheKeyboardAndPrintsBareText) {
  m_.type("ab");
  rt_.key_lookahead = platform::Keystroke{'c', 0};
  EXPECT_EQ(0, exit_status_of([&] { report_break(rt_); }));
  EXPECT_EQ("*Break*", m_.handles.output);
  EXPECT_EQ(0x800D, rt_.errors.current_error);
  EXPECT_TRUE(m_.machine.keyboard().empty());
  EXPECT_FALSE(rt_.key_lookahead);
}

TEST_F(ErrorsTest, BreakOnTheConsoleAsksForAKeyOnTheNextLine) {
  test_support::FakeMachine m;
  m.register_exit_list();
  const std::string typed = "12";
  m.machine.dos().write_stdout({reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()});
  m.host.give_key({'k', 0});
  EXPECT_EQ(0, exit_status_of([&] { report_break(m.rt); }));
  EXPECT_EQ("12*Break*", m.text_row(0));
  EXPECT_EQ("Hit any key to return to system", m.text_row(1));
  EXPECT_TRUE(m.host.called("wait:any_key"));
}

TEST_F(ErrorsTest, LowLevelErrorEndsWith255AndNoKeyPrompt) {
  EXPECT_EQ(255, exit_status_of([&] { raise_low_level_error(rt_, 3); }));
  EXPECT_EQ("\r\nrun-time error R6003\r\n- integer divide by 0\r\n", m_.handles.output);
  EXPECT_EQ(0, m_.rt.errors.current_error);

  test_support::FakeMachine console;  // on the console no prompt either: current_error stays 0
  console.register_exit_list();
  EXPECT_EQ(255, exit_status_of([&] { raise_low_level_error(console.rt, 3); }));
  EXPECT_FALSE(console.host.called("wait:any_key"));
  EXPECT_EQ("run-time error R6003", console.text_row(1));
  EXPECT_EQ("- integer divide by 0", console.text_row(2));
}

TEST_F(ErrorsTest, NormalEndPrintsNothing) {
  rt_.errors.current_error = 0x1005;
  EXPECT_EQ(0, exit_status_of([&] { end_program(rt_); }));
  EXPECT_EQ(0, rt_.errors.current_error);
  EXPECT_EQ("", m_.handles.output);
  EXPECT_EQ((std::vector<std::string>{"exit status=0"}), m_.trace);
}

// A failing write to redirected output is a device fault: the run ends with its report (which
// cannot be written either) instead of faulting again and again.
void write_one_byte(Runtime& rt) {
  const std::uint8_t b = 'x';
  rt.machine.dos().write_stdout(std::span(&b, 1));
  rt.machine.trace().line("write returned");
}

TEST(CriticalError, FailedWriteIsADeviceFault) {
  test_support::FakeMachine m;
  m.redirect_output();
  m.handles.fail_writes = true;
  EXPECT_EQ(0, start_program(m.rt, write_one_byte));
  EXPECT_EQ(0x1019, m.rt.errors.current_error);
  EXPECT_EQ((std::vector<std::string>{"error code=1019", "exit status=0"}), m.trace);
  EXPECT_LT(m.handles.writes, 100);
}

// Direct output goes out in one write; a fault in it falls on the byte it would have fallen on
// had each byte been written by itself. Before the handler is installed only that byte is lost;
// after, the handler ends the run there.
TEST(CriticalError, FaultInDirectOutputFallsOnItsByte) {
  test_support::FakeMachine before;
  before.redirect_output();
  before.handles.passing_fault_at = 2;
  before.rt.machine.dos().direct_console_output("Hello");
  EXPECT_EQ("Helo", before.handles.output);

  test_support::FakeMachine after;
  after.redirect_output();
  after.handles.passing_fault_at = 2;
  EXPECT_EQ(0, start_program(after.rt,
                             [](Runtime& rt) { rt.machine.dos().direct_console_output("Hello"); }));
  EXPECT_EQ(0x1019, after.rt.errors.current_error);
  EXPECT_EQ("He\r\n", after.handles.output.substr(0, 4));
  EXPECT_EQ(std::string::npos, after.handles.output.find("llo"));
}

// The "NO87=" text is written before the handler is installed: its failure is lost, and the
// handler still takes the next fault.
TEST(CriticalError, FailedNo87TextLeavesTheHandlerInForce) {
  platform::MachineConfig config;
  config.environment = {"NO87=x"};
  test_support::FakeMachine m(config);
  m.redirect_output();
  m.handles.fail_writes = true;
  EXPECT_EQ(0, start_program(m.rt, write_one_byte));
  EXPECT_EQ(0x1019, m.rt.errors.current_error);
  EXPECT_EQ((std::vector<std::string>{"error code=1019", "exit status=0"}), m.trace);
}

}  // namespace
}  // namespace runtime
