// Runs traced, then replayed headless from their traces: the same lines, picture, output and exit
// status, whatever the keys, the clock, the input, the machine and the ending; a changed trace
// stopped at the changed line, a cut one at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_setup.h"
#include "app/run.h"
#include "frontends/headless/headless_host.h"
#include "frontends/outputs/pass_through_host.h"
#include "platform/screen_image.h"
#include "test_support/fake_handles.h"

namespace app {
namespace {

using frontends::outputs::PassThroughHost;

// The screen as the screenshot keeps it: just before the display is put back, or at the end
// of a run that ended before that.
class Picture : public PassThroughHost {
 public:
  using PassThroughHost::PassThroughHost;
  // Takes the picture before passing the call on, while the display still holds what the program
  // drew.
  void before_restore(platform::Machine& m) override {
    image = platform::screen_image(m.display());
    inner_.before_restore(m);
  }
  void finish(platform::Machine& m) override {
    inner_.finish(m);
    // An empty image means before_restore was not reached, so the final screen is taken; otherwise
    // the earlier picture must not be overwritten.
    if (image.pixels.empty()) image = platform::screen_image(m.display());
  }
  platform::IndexedImage image;
};

// The user leaves (closes the window) at the chosen present, if any.
class Leaving : public PassThroughHost {
 public:
  Leaving(platform::Host& inner, int at_present) : PassThroughHost(inner), left_(at_present) {}
  void present(platform::Machine& m) override {
    // Counts down to the present to leave at: 1 throws at the first, 30 at the thirtieth after
    // passing on 29. A start of 0 goes straight to -1 and on downwards, so the user stays to the
    // end.
    if (--left_ == 0) throw platform::QuitRequest{};
    inner_.present(m);
  }

 private:
  int left_;
};

// One run to record. The defaults describe a plain one, with console input and output, no failure
// and a VGA, so an entry in kRuns names only what sets it apart.
struct Case {
  const char* name;
  const char* keys = "";        // typed into the headless screen
  const char* clock = "";       // --clock, or the local time
  const char* input = nullptr;  // redirected standard input, or none
  bool output_redirected = false;
  bool output_fails = false;
  int leave_at_present = 0;
  const char* no87 = nullptr;
  platform::Adapter adapter = platform::Adapter::vga;
  platform::DosVersion dos = platform::DosVersion{};
};

// What a run leaves behind, gathered alike by record and replay so that the two can be compared
// field by field.
struct Result {
  int status = -1;
  std::vector<std::string> trace;
  std::string output;
  platform::IndexedImage picture;
  std::string message;  // for standard error
};

// Ends the last line with a newline too; without it the reader would take that line as cut short.
std::string text_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Runs the program with everything the case asks for and keeps its trace. The hosts are nested,
// Picture around Leaving around the headless one, so a present that Leaving refuses does not reach
// the screen, and the picture is still taken when the run finishes.
Result record(const Case& c) {
  std::string error;
  // An empty clock text means a default ClockSetting, the local time. The parsed clock and key
  // script are dereferenced unchecked, so each case has to hold valid ones.
  const frontends::run::ClockSetting clock = *c.clock != '\0'
                                                 ? *frontends::run::parse_clock(c.clock, &error)
                                                 : frontends::run::ClockSetting{};
  frontends::headless::HeadlessHost host(
      {*frontends::keyboard::parse_key_script(c.keys, &error), {clock, std::nullopt}});
  Leaving leaving(host, c.leave_at_present);
  Picture picture(leaving);
  test_support::FakeHandles handles;
  // A null input is the console, while an empty string would be redirected input that has already
  // ended.
  handles.input_console = c.input == nullptr;
  handles.input = c.input != nullptr ? c.input : "";
  handles.output_console = !c.output_redirected;
  handles.fail_writes = c.output_fails;
  platform::MachineConfig machine;
  machine.adapter = c.adapter;
  machine.dos_version = c.dos;
  machine.environment = {"HOME=/root"};
  if (c.no87 != nullptr) machine.environment.push_back(std::string("NO87=") + c.no87);
  Result r;
  // Each line is copied into a string of its own, so the result does not depend on how long the
  // view lasts.
  const platform::Trace::Sink trace = [&r](std::string_view line) { r.trace.emplace_back(line); };
  const RunEnd end = run_program({picture, handles, machine, trace, {}, clock.kind});
  r.status = end.status;
  r.message = end.stop_message;
  r.output = handles.output;
  r.picture = picture.image;
  return r;
}

// Runs the program again from the trace text alone. The case is not passed in: the machine, the
// kind of clock and whether the handles are consoles come from the header, and the headless screen
// gets an empty key script. Keys, input, a failing write or a user leaving can therefore only come
// from the recording, which is what makes the comparison with record worth something.
Result replay(const std::string& trace_text) {
  ReplayFile file = replay_file_of(trace_text, "t.trace");
  // Only the recording is moved out of the file; its header is still read below.
  frontends::replay::Replay check(std::move(file.recording), "t.trace");
  const Replaying replaying{check, {}, file.header.input_is_console, file.header.output_is_console};
  frontends::headless::HeadlessHost host({{}, {{}, std::nullopt}});
  Picture picture(host);
  test_support::FakeHandles handles;
  Result r;
  const platform::Trace::Sink trace = [&r](std::string_view line) { r.trace.emplace_back(line); };
  const RunEnd end = run_program(
      {picture, handles, file.header.machine, trace, {}, file.header.clock, &replaying});
  r.status = end.status;
  r.message = end.stop_message;
  r.output = handles.output;
  r.picture = picture.image;
  return r;
}

// The first entry is also the base of the two later tests. It has to end with status 0 and trace a
// line for figure 2, and its key and clock lines are where extra lines are put in, so new cases
// belong after it.
const Case kRuns[] = {
    {.name = "editing keys and a refusal",
     .keys = "12x{Left}{Backspace}{Home}{Del}{End}{Enter}3{Ins}{Home}4{Enter}{wait 2}x",
     .clock = "12:00:00.00+37"},
    {.name = "keys the poll drops, then one it takes",
     .keys = "5{Enter}{wait 1}{key FD 00}{wait 1}{Ctrl+Break}{key E0 4B}{wait 1}x",
     .clock = "08:30:00.00+1"},
    {.name = "Ctrl+Break in the entry, the key prompt", .keys = "12{Ctrl+Break}"},
    {.name = "the local clock", .keys = "30{Enter}{wait 5}x"},
    {.name = "across midnight", .keys = "9{Enter}{wait 6}x", .clock = "23:59:59.90+3"},
    {.name = "Overflow, the key prompt", .keys = "2.5{Enter}"},
    {.name = "an answer and the key polls from redirected input",
     .input = "1x\r7\rab",
     .output_redirected = true},
    {.name = "redirected input ending in the answer", .input = "12"},
    {.name = "NO87 to redirected output",
     .keys = "3{Enter}{wait 1}x",
     .output_redirected = true,
     .no87 = "  yes"},
    {.name = "a device fault on redirected output",
     .keys = "3{Enter}",
     .output_redirected = true,
     .output_fails = true},
    {.name = "the user leaves while drawing", .keys = "20{Enter}", .leave_at_present = 30},
    {.name = "the user leaves in the entry", .keys = "12", .leave_at_present = 1},
    {.name = "no mode 12 on an EGA", .keys = "5{Enter}", .adapter = platform::Adapter::ega},
    {.name = "a DOS too old", .dos = {2, 0}},
    {.name = "the key script used up", .keys = "5"},
};

// Records each case and replays it at once, comparing the end status, the trace, the output and
// the picture.
TEST(Replay, GivesTheTracedRunAgain) {
  for (const Case& c : kRuns) {
    const Result traced = record(c);
    // Stops the test here, as an empty trace has no first line to describe a run.
    ASSERT_FALSE(traced.trace.empty()) << c.name;
    const Result again = replay(text_of(traced.trace));
    // A run the host stopped (the key script used up) has no more lines: it replays to the
    // trace's end.
    EXPECT_EQ(traced.status == 3 ? frontends::replay::kTraceEndedStatus : traced.status,
              again.status)
        << c.name << ": " << again.message;
    EXPECT_EQ(traced.trace, again.trace) << c.name;
    EXPECT_EQ(traced.output, again.output) << c.name;
    EXPECT_EQ(traced.picture.pixels, again.picture.pixels) << c.name;
    EXPECT_EQ(traced.picture.palette, again.picture.palette) << c.name;
  }
}

// Mixes in lines that the headless run itself does not write, and expects the replay to skip them
// and end normally. Only the status is checked, because the replay's own trace would not hold the
// added lines.
TEST(Replay, PassesOverTheLinesOfAnotherScreen) {
  const std::vector<std::string> waits{"window waits generation=4"};
  const std::vector<std::string> hold{"pause", "pause ends char=78 scan=2D"};
  std::vector<std::string> lines;
  for (const std::string& line : record(kRuns[0]).trace) {
    // The additions go in before the line that triggers them, so they stand between two lines the
    // run does give.
    if (line.starts_with("key ")) lines.insert(lines.end(), waits.begin(), waits.end());
    if (line.starts_with("clock ")) lines.insert(lines.end(), hold.begin(), hold.end());
    lines.push_back(line);
  }
  const Result again = replay(text_of(lines));
  EXPECT_EQ(0, again.status) << again.message;
}

// Damages one trace in two ways at the same spot, the line of figure 2: first a changed number in
// it, then an end in the middle of it.
TEST(Replay, StopsAtAChangedLineAndAtTheEndOfACutTrace) {
  const std::vector<std::string> lines = record(kRuns[0]).trace;
  std::vector<std::string> changed = lines;
  // The space after the 2 keeps figures such as 20 from matching.
  const auto at = std::find_if(changed.begin(), changed.end(),
                               [](const std::string& l) { return l.starts_with("figure n=2 "); });
  ASSERT_NE(changed.end(), at);
  const auto figure = static_cast<std::size_t>(at - changed.begin());
  const std::string given = changed[figure];
  // Seven characters are " line=" and the first digit after it, so only that digit becomes 0, and
  // the line keeps its length and its kind.
  changed[figure].replace(changed[figure].find(" line="), 7, " line=0");
  // Guards the test itself: had the digit been 0 already, nothing would have changed and the
  // replay would rightly agree.
  ASSERT_NE(given, changed[figure]);
  const Result differs = replay(text_of(changed));
  EXPECT_EQ(frontends::replay::kDiffersStatus, differs.status);
  // figure counts from 0 and the message from 1, hence the added one. The message quotes the
  // changed line as the file's and the original as the run's.
  EXPECT_EQ("rings: t.trace line " + std::to_string(figure + 1) + " holds \"" + changed[figure] +
                "\"; the run gave \"" + given + "\"",
            differs.message);
  // The end of the range is one past the figure's line, so the run's own version of that line is
  // expected as the last.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + (at - changed.begin()) + 1),
            differs.trace)
      << "the run's own trace ends with the line that differs";

  // Keeps the lines before the figure's, which are exactly as many as its index.
  const std::vector<std::string> cut(lines.begin(), lines.begin() + (at - changed.begin()));
  // Adds "figure n=2", the first ten characters, with no newline, so the reader meets an
  // unfinished line.
  const Result ended = replay(text_of(cut) + given.substr(0, 10));
  EXPECT_EQ(frontends::replay::kTraceEndedStatus, ended.status);
  // The unfinished line is not counted: the message names the last complete one, whose number from
  // 1 equals figure, and quotes in full what the run gave next.
  EXPECT_EQ("rings: t.trace ends after line " + std::to_string(figure) +
                " (the line after it is cut short); the run goes on with \"" + given + "\"",
            ended.message);
}

}  // namespace
}  // namespace app
