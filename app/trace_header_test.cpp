// The trace's first line: written from the run's machine, handles and clock, read back to the
// same, and refused with its reason when it is not written as rings writes it.
#include "app/trace_header.h"

#include <gtest/gtest.h>

#include "app/option_values.h"

namespace app {
namespace {

using ClockKind = frontends::run::ClockSetting::Kind;

// Each header is written, read and written again. The lines are compared rather than the whole
// structs, because reading does not bring back variables such as HOME and TERM.
TEST(TraceHeader, WritesTheRunAndReadsItBack) {
  TraceHeader plain;
  plain.machine.environment = {"HOME=/root", "TERM=xterm"};
  TraceHeader other;
  other.machine.adapter = platform::Adapter::mono;
  other.machine.text_cols = 132;
  other.machine.text_rows = 43;
  other.machine.dos_version = {2, 10};
  // The escape byte and the space show why the value goes in hex: 1B 5B 32 4A 20 6E 6F holds
  // neither a control character nor a word break. The second NO87 entry must not reach the line.
  other.machine.environment = {"NO87=\x1B[2J no", "NO87=second"};
  other.input_is_console = false;
  other.clock = ClockKind::pc_ticks;
  const struct {
    TraceHeader header;
    const char* line;
  } cases[] = {
      {plain,
       "trace version=1 adapter=vga text-mode=80x25 dos-version=6.22 clock=local input=console "
       "output=console no87="},
      {other,
       "trace version=1 adapter=mono text-mode=132x43 dos-version=2.10 clock=pc "
       "input=redirected output=console no87=1B5B324A206E6F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.line, header_line(c.header));
    const TraceHeader read = read_header(c.line);
    EXPECT_EQ(c.line, header_line(read));
    EXPECT_EQ(c.header.machine.text_cols, read.machine.text_cols);
    EXPECT_EQ(c.header.input_is_console, read.input_is_console);
  }
  EXPECT_EQ(std::vector<std::string>{"NO87=\x1B[2J no"},
            read_header(cases[1].line).machine.environment);
  // An empty field must give no entry at all, not an entry "NO87=".
  EXPECT_TRUE(read_header(cases[0].line).machine.environment.empty());
}

// `line` with its first `from` written as `to`.
std::string with(std::string line, const std::string& from, const std::string& to) {
  // `from` has to occur in the line: otherwise find gives npos and replace throws
  // std::out_of_range.
  return line.replace(line.find(from), from.size(), to);
}

// Each row spoils one spot of a good line, and the rows together reach the word count, the field
// names, the single values and the final comparison with the line written again.
TEST(TraceHeader, RefusesALineNotWrittenAsRingsWritesIt) {
  // Its no87 is empty and last, so text added to the end becomes that value: "4" fails for its odd
  // length, "4g" for a character that is no hex digit.
  const std::string good =
      "trace version=1 adapter=vga text-mode=80x25 dos-version=6.22 clock=scripted "
      "input=console output=redirected no87=";
  const struct {
    std::string line;
    const char* why;
  } cases[] = {
      {with(good, " no87=", ""), "it has 8 words, not 9"},
      {good + " more", "it has 10 words, not 9"},
      {with(good, "adapter=vga", "adapter=vga "), "it has 10 words, not 9"},
      {with(good, "adapter=", "adaptor="), "where adapter= belongs it has \"adaptor=vga\""},
      {with(good, "=vga", "=cga"), "--adapter: cga not in {vga,ega,mono}"},
      {with(good, "=vga", "=v\x1B"), "--adapter: v\\x1B not in {vga,ega,mono}"},
      {with(good, "80x25", "8x25"),
       "bad text mode \"8x25\": expected COLSxROWS, 16 to 255 columns and 3 to 255 rows"},
      {with(good, "80x25", "080x25"), "it is not written as rings writes it"},
      {with(good, "6.22", "6.2"), "it is not written as rings writes it"},
      {with(good, "6.22", "six"), "bad DOS version \"six\""},
      {with(good, "scripted", "wall"), "bad clock \"wall\""},
      {with(good, "input=console", "input=tty"), "bad input \"tty\""},
      {good + "4", "bad NO87 value \"4\""},
      {good + "4g", "bad NO87 value \"4g\""},
      {with(good, "version=1", "version=01"), "it is not written as rings writes it"},
  };
  for (const auto& c : cases) {
    try {
      read_header(c.line);
      // Reached only when read_header returns, so a line wrongly accepted fails the test instead
      // of passing unseen.
      ADD_FAILURE() << "taken: " << c.line;
    } catch (const BadOption& bad) {
      // The rows leave out the prefix that not_a_header puts before every reason.
      EXPECT_EQ("line 1 is not the first line of a trace: " + std::string(c.why), bad.message)
          << c.line;
    }
  }
}

}  // namespace
}  // namespace app
