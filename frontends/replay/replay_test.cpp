// The replay's check: the run's lines against the trace's, the screens' own lines passed over,
// and each way it stops with its status and its one line.
#include "frontends/replay/replay.h"

#include <gtest/gtest.h>

#include "platform/host.h"

namespace frontends::replay {
namespace {

// Held without a line end: replay_of adds one, and the tests hand this same text to take() as the
// run's first line. The view covers a whole literal, so data() ends in a null, which the list of
// const char* in the table below relies on.
constexpr std::string_view kFirst =
    "trace version=1 adapter=vga text-mode=80x25 dos-version=6.22 clock=local input=console "
    "output=console no87=";

// Goes through TraceReader, so `lines` must be well-formed trace lines, each with its line end; a
// refused trace fails the expectation and shows the reader's error.
Replay replay_of(const std::string& lines, bool cut = false) {
  TraceReader reader("t.trace");
  std::string text(kFirst);
  text += '\n';
  text += lines;
  // Without a line end this fragment is left out by finish(), which then reports the recording as
  // cut; the lines before it stay as they are.
  if (cut) text += "key char=";
  reader.feed(text);
  std::optional<Recording> recording = reader.finish();
  EXPECT_TRUE(recording) << reader.error();
  return Replay(std::move(*recording), "t.trace");
}

// The stop that `act` ends in.
template <typename Act>
platform::HostStop stop_of(Act act) {
  // A stop comes as a thrown HostStop; a copy is returned so that the status and message can be
  // compared after the throw. Another type of exception passes through and fails the test.
  try {
    act();
  } catch (const platform::HostStop& stop) {
    return stop;
  }
  // Reached when `act` returns normally. The failure does not end the test, so the remaining cases
  // still run.
  ADD_FAILURE() << "no stop";
  return {};
}

const char kRun[] =
    "key char=33 scan=04\n"
    "window waits generation=2\n"
    "key char=0D scan=1C\n"
    "answer entry=33 accepted single=40400000\n"
    "clock time=12:00:00.00\n"
    "figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=3\n"
    "key char=78 scan=2D\n"
    "exit status=0\n";

TEST(Replay, GoesByTheTracesLinesPassingOverTheScreensOwn) {
  Replay r = replay_of(kRun);
  r.take(kFirst);
  ASSERT_TRUE(r.next());
  EXPECT_EQ(LineKind::key, r.next()->kind);
  EXPECT_EQ((platform::Keystroke{0x33, 0x04}), r.next()->key);
  r.take("key char=33 scan=04");
  r.take("window waits generation=9");  // another screen's, or the same one's later
  EXPECT_EQ((platform::Keystroke{0x0D, 0x1C}), r.next()->key);
  r.take("key char=0D scan=1C");
  r.take("answer entry=33 accepted single=40400000");
  EXPECT_EQ(LineKind::clock, r.next()->kind);
  EXPECT_EQ(12, r.next()->time.hours);
  r.take("clock time=12:00:00.00");
  EXPECT_FALSE(r.between_figures());
  r.take("figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=3");
  EXPECT_TRUE(r.between_figures());
  r.take("key char=78 scan=2D");
  EXPECT_TRUE(r.between_figures()) << "keys taken by the poll keep it";
  r.take("exit status=0");
  // The exit line ends the state that the figure began, where the key before it did not.
  EXPECT_FALSE(r.between_figures());
  EXPECT_FALSE(r.next());
  // With the trace used up, the end of the run is no difference, so this must return without a
  // stop.
  r.run_ended();
}

TEST(Replay, StopsWithOneLineNamingTheTracesLine) {
  const struct {
    const char* name;
    std::function<void(Replay&)> act;
    bool cut;  // the trace: kRun whole, or its first lines up to the clock reading, then a cut line
    int status;
    const char* message;
  } cases[] = {
      {"a line differs",
       [](Replay& r) {
         r.take(kFirst);
         r.take("key char=34 scan=05");
       },
       false, kDiffersStatus,
       "rings: t.trace line 2 holds \"key char=33 scan=04\"; the run gave \"key char=34 "
       "scan=05\""},
      {"the run ends first",
       [](Replay& r) {
         r.take(kFirst);
         r.run_ended();
       },
       false, kDiffersStatus,
       "rings: t.trace line 2 holds \"key char=33 scan=04\"; the run has ended"},
      {"the run waits for a key the trace does not have",
       [](Replay& r) {
         r.take(kFirst);
         r.take("key char=33 scan=04");
         r.take("key char=0D scan=1C");
         r.lacks("waits for a key");
       },
       false, kDiffersStatus,
       "rings: t.trace line 5 holds \"answer entry=33 accepted single=40400000\"; the run waits "
       "for a key"},
      {"the trace ends first",
       [](Replay& r) {
         // The lines of kRun without the window's. They use up the trace, so the second exit after
         // the loop finds nothing to be compared with.
         for (const char* line :
              {kFirst.data(), "key char=33 scan=04", "key char=0D scan=1C",
               "answer entry=33 accepted single=40400000", "clock time=12:00:00.00",
               "figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=3",
               "key char=78 scan=2D", "exit status=0"}) {
           r.take(line);
         }
         r.take("exit status=0");
       },
       false, kTraceEndedStatus,
       "rings: t.trace ends after line 9; the run goes on with \"exit status=0\""},
      {"a cut trace ends first, waiting for a key",
       [](Replay& r) {
         r.take(kFirst);
         r.take("key char=33 scan=04");
         r.take("key char=0D scan=1C");
         r.take("answer entry=33 accepted single=40400000");
         r.take("clock time=12:00:00.00");
         r.lacks("waits for a key");
       },
       true, kTraceEndedStatus,
       "rings: t.trace ends after line 6 (the line after it is cut short); the run waits for a "
       "key"},
      {"the user stops it",
       [](Replay& r) {
         r.take(kFirst);
         // A stop by the user is no failure, hence status 0; the count of 9 includes the first
         // line.
         r.stopped_by_user();
       },
       false, 0, "rings: the replay of t.trace was stopped after line 1 of 9"},
  };
  const std::string run = kRun;
  for (const auto& c : cases) {
    Replay r = replay_of(c.cut ? run.substr(0, run.find("figure")) : run, c.cut);
    const platform::HostStop stop = stop_of([&] { c.act(r); });
    EXPECT_EQ(c.status, stop.status) << c.name;
    EXPECT_EQ(c.message, stop.message) << c.name;
  }
}

}  // namespace
}  // namespace frontends::replay
