// Trace files read whole and in pieces: the ones refused, each with its one line, and the lines
// of the ones taken, with what the lines that decide a run hold.
#include "frontends/replay/trace_reader.h"

#include <gtest/gtest.h>

#include "frontends/replay/trace_lines.h"

namespace frontends::replay {
namespace {

constexpr std::string_view kFirst =
    "trace version=1 adapter=vga text-mode=80x25 dos-version=6.22 clock=local input=console "
    "output=console no87=";

std::string trace_of(std::initializer_list<std::string_view> lines) {
  std::string text(kFirst);
  text += '\n';
  for (std::string_view line : lines) text += std::string(line) + "\n";
  return text;
}

std::optional<Recording> read(std::string_view bytes, std::string* error) {
  // The result of feed() can be ignored, because finish() gives nothing once an error is set. The
  // error is copied after finish(), which sets one itself for an empty file or one with no whole
  // line.
  TraceReader reader("t.trace");
  reader.feed(bytes);
  std::optional<Recording> recording = reader.finish();
  *error = reader.error();
  return recording;
}

TEST(TraceReader, RefusesWhatIsNoTraceInOneLine) {
  // The whole error is compared, so wording, escapes and line numbers count. The file that begins
  // "\x89PNG" is cut at its first \n, which leaves the \r to be shown as \x0D. "333" fails because
  // the digits of an entry go in pairs. Of the 100 x's 60 are shown. The last case is one byte
  // over kLongestLine, 1 << 20 or 1048576, and is refused although its line has no end.
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"", "t.trace is not a trace of rings: it is empty"},
      {"trace version=1 adapter=vga", "t.trace is not a trace of rings: it holds no whole line"},
      {"\x89PNG\r\n\x1A\n",
       "t.trace is not a trace of rings: its first line is \"\\x89PNG\\x0D\", not \"trace "
       "version=...\""},
      {"trace version=x\n",
       "t.trace is not a trace of rings: its first line is \"trace version=x\", not \"trace "
       "version=...\""},
      {"trace version=1\r\n",
       "t.trace is not a trace of rings: its first line is \"trace version=1\\x0D\", not \"trace "
       "version=...\""},
      {"trace version=2 adapter=vga\nkey char=0D scan=1C\n",
       "t.trace is a trace of version \"2\", whose lines this rings cannot read (it reads "
       "version 1)"},
      {trace_of({"key char=0d scan=1C"}),
       "t.trace line 2 is not a line of a trace: \"key char=0d scan=1C\""},
      {trace_of({"key char=0D scan=1C", "figure n=1"}),
       "t.trace line 3 is not a line of a trace: \"figure n=1\""},
      {trace_of({"clock time=24:00:00.00"}),
       "t.trace line 2 is not a line of a trace: \"clock time=24:00:00.00\""},
      {trace_of({"answer entry=333 refused"}),
       "t.trace line 2 is not a line of a trace: \"answer entry=333 refused\""},
      {trace_of({"exit status=0 "}), "t.trace line 2 is not a line of a trace: \"exit status=0 \""},
      {trace_of({"input byte=\x1B[2J"}),
       "t.trace line 2 is not a line of a trace: \"input byte=\\x1B[2J\""},
      {trace_of({std::string(100, 'x')}),
       "t.trace line 2 is not a line of a trace: \"" + std::string(60, 'x') + "\"..."},
      {trace_of({}) + std::string(kLongestLine + 1, '0'),
       "t.trace line 2 is not a line of a trace: it goes on past 1048576 bytes"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The expected error is the label here, since the bytes may hold control characters or run to
    // a megabyte.
    EXPECT_FALSE(read(c.bytes, &error)) << c.error;
    EXPECT_EQ(c.error, error);
  }
}

TEST(TraceReader, KeepsTheWholeLinesAndLeavesOutACutLastOne) {
  const std::string whole = trace_of({"key char=0D scan=1C", "window waits generation=3"});
  // The added fragment would be refused if it had a line end. Without one it is not checked, so
  // both texts must be taken.
  for (const std::string& bytes : {whole, whole + "figure n=1 clo"}) {
    std::string error;
    const std::optional<Recording> r = read(bytes, &error);
    ASSERT_TRUE(r) << error;
    // Three in both: kFirst and the two given lines. The fragment is not counted.
    ASSERT_EQ(3u, r->size());
    EXPECT_EQ(kFirst, r->line(0));
    EXPECT_EQ("window waits generation=3", r->line(2));
    // True for the second text alone.
    EXPECT_EQ(bytes != whole, r->cut());
  }
}

// A file comes in reads of any size: split anywhere, it reads as it does whole.
TEST(TraceReader, ReadsTheSameInPiecesSplitAnywhere) {
  const std::string bytes =
      trace_of({"clock time=12:00:00.00", "figure n=1 clock=4728C000 ends=1,2,3,4 line=5 rings=6",
                "bad line"});
  std::string whole_error;
  read(bytes, &whole_error);
  // Runs from 0 to the full length, both included, so either piece can be empty; between them are
  // the splits within a line and on both sides of a line end.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    TraceReader reader("t.trace");
    reader.feed(std::string_view(bytes).substr(0, cut));
    // When the first piece held the bad line whole, the reader has already refused, and this call
    // must leave its error as it is.
    reader.feed(std::string_view(bytes).substr(cut));
    EXPECT_FALSE(reader.finish()) << cut;
    EXPECT_EQ(whole_error, reader.error()) << cut;
  }
}

TEST(TraceLines, TellEachKindAndWhatTheLinesThatDecideARunHold) {
  struct Case {
    const char* line;
    LineKind kind;
  };
  // One line or more for the kinds that a replay compares as text or passes over, and for the
  // failed write. "answer entry= refused" has no digits, which {hex} allows.
  const Case kinds[] = {
      {"answer entry= refused", LineKind::program},
      {"answer entry=3235 accepted single=41C80000", LineKind::program},
      {"answer entry=41 error=13", LineKind::program},
      {"error code=800D", LineKind::program},
      {"exit status=255", LineKind::program},
      {"figure n=12 clock=4728C000 ends=320,268,52,207 line=1 rings=3", LineKind::figure},
      {"output fault", LineKind::output_fault},
      {"window waits generation=7", LineKind::screen},
      {"pause", LineKind::screen},
      {"pause ends char=00 scan=00", LineKind::screen},
  };
  for (const Case& c : kinds) {
    const std::optional<TraceLine> line = read_line(c.line);
    ASSERT_TRUE(line) << c.line;
    EXPECT_EQ(c.kind, line->kind) << c.line;
  }
  const std::optional<TraceLine> key = read_line("key char=E0 scan=4B");
  ASSERT_TRUE(key);
  // E0 is above 7F, so a byte taken as signed on the way would show here.
  EXPECT_EQ((platform::Keystroke{0xE0, 0x4B}), key->key);
  const std::optional<TraceLine> clock = read_line("clock time=23:59:59.99");
  ASSERT_TRUE(clock);
  EXPECT_EQ(LineKind::clock, clock->kind);
  // The writer must give back the very text that was read, since a replay compares lines as text.
  EXPECT_EQ(clock_line({23, 59, 59, 99}), "clock time=23:59:59.99");
  EXPECT_EQ(23, clock->time.hours);
  EXPECT_EQ(99, clock->time.hundredths);
  const std::optional<TraceLine> quit = read_line("quit picture=0123456789ABCDEF");
  ASSERT_TRUE(quit);
  // The sixteen digits all differ, so one lost or out of place would show, and the leading zero
  // checks that quit_line pads.
  EXPECT_EQ(0x0123456789ABCDEFu, quit->picture);
  EXPECT_EQ("quit picture=0123456789ABCDEF", quit_line(quit->picture));
  // Goes from result to line and back. "input fault" holds no byte and reads back as zero, which
  // is the byte given with the fault here.
  for (const platform::ReadResult r :
       {platform::ReadResult{platform::IoStatus::ok, 0x0D}, platform::ReadResult{},
        platform::ReadResult{platform::IoStatus::fault, 0}}) {
    const std::optional<TraceLine> input = read_line(input_line(r));
    ASSERT_TRUE(input) << input_line(r);
    EXPECT_EQ(r.status, input->input.status);
    EXPECT_EQ(r.byte, input->input.byte);
  }
}

}  // namespace
}  // namespace frontends::replay
