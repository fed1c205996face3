// The drawing program run whole on a fake machine: the first figure at noon, the generator values
// each figure takes, when a key ends the run, the trace, and the endings with their statuses.
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/random.h"
#include "platform/keystroke.h"
#include "test_support/fake_machine.h"

namespace program {
namespace {

using platform::Keystroke;

constexpr Keystroke kEnter{13, 0x1C};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { m_.host.time = {12, 0, 0, 0}; }
  // Types the answer and Enter, as if typed before the run.
  void answer(const std::string& text) {
    m_.type(text);
    m_.type(kEnter);
  }
  std::vector<std::string> figure_lines() const {
    std::vector<std::string> lines;
    for (const std::string& l : m_.trace) {
      if (l.rfind("figure ", 0) == 0) lines.push_back(l);
    }
    return lines;
  }
  test_support::FakeMachine m_;
};

TEST_F(ProgramTest, FirstFigureAtNoon) {
  answer("1");
  std::vector<int> pixels;
  m_.host.on_figure_complete = [&](platform::Machine& machine, int) {
    const platform::Display& d = machine.display();
    pixels = {d.pixel(320, 268), d.pixel(321, 268), d.pixel(53, 207)};
    machine.keyboard().type({'x', 0x2D});
  };
  EXPECT_EQ(0, run(m_.rt));
  EXPECT_EQ(
      (std::vector<std::string>{"figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=1"}),
      figure_lines());
  EXPECT_EQ((std::vector<int>{1, 4, 3}), pixels) << "line end, first ring, second ring";
  EXPECT_EQ(0x03, m_.machine.display().mode.number) << "the text mode is back";
  EXPECT_EQ("exit status=0", m_.trace.back());
}

// Each figure reseeds from the clock, keeping the low byte the last figure left, and then takes
// 5 + 2 x size values; a radius left over from the figure before would change the count.
TEST_F(ProgramTest, EachFigureTakesFivePlusTwoPerRingValues) {
  struct Row {
    const char* size;
    int values;
  };
  const Row rows[] = {{"1", 7}, {"3", 11}};
  for (const Row& r : rows) {
    test_support::FakeMachine m;
    m.host.time = {13, 45, 30, 25};
    m.type(r.size);
    m.type(kEnter);
    numeric::RandomState before;
    int checked = 0;
    m.host.on_figure_complete = [&](platform::Machine& machine, int figure) {
      numeric::RandomState want = before;
      numeric::reseed(want, 49530.25);
      for (int i = 0; i < r.values; ++i) numeric::next_random(want);
      EXPECT_EQ(want.value, m.rt.random_state.value) << "size " << r.size << " figure " << figure;
      before = m.rt.random_state;
      ++checked;
      if (figure == 3) machine.keyboard().type({'x', 0x2D});
    };
    EXPECT_EQ(0, run(m.rt)) << r.size;
    EXPECT_EQ(3, checked) << r.size;
  }
}

// The keystroke arrives while figure 2 is being drawn (at its clock reading); only a reported one
// ends the run, after that figure. Otherwise 'q' typed after figure 3 ends it.
TEST_F(ProgramTest, KeyDuringAFigureEndsTheRunAfterIt) {
  struct Row {
    Keystroke key;
    int figures;
  };
  const Row rows[] = {{{'x', 0x2D}, 2}, {{0, 59}, 2},  {{3, 0x2E}, 2},
                      {{0, 0}, 3},      {{253, 0}, 3}, {{0, 1}, 3}};
  for (const Row& r : rows) {
    test_support::FakeMachine m;
    m.host.time = {12, 0, 0, 0};
    m.type("3");
    m.type(kEnter);
    m.host.on_time_of_day = [&](platform::Machine& machine, int reading) {
      if (reading == 2) machine.keyboard().type(r.key);
    };
    int figures = 0;
    m.host.on_figure_complete = [&](platform::Machine& machine, int figure) {
      figures = figure;
      if (figure == 3) machine.keyboard().type({'q', 0x10});
    };
    const std::string row = std::to_string(r.key.char_code) + "/" + std::to_string(r.key.scan_code);
    EXPECT_EQ(0, run(m.rt)) << row;
    EXPECT_EQ(r.figures, figures) << row;
  }
}

TEST_F(ProgramTest, TraceOfARunFromRedirectedInput) {
  m_.redirect_input("3\rx");
  m_.redirect_output();
  EXPECT_EQ(0, run(m_.rt));
  EXPECT_EQ((std::vector<std::string>{
                "answer entry=33 accepted single=40400000",
                "figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=3", "exit status=0"}),
            m_.trace);
}

TEST_F(ProgramTest, EndOfRedirectedInputEndsAfterTheFirstFigure) {
  m_.redirect_input("2\r");
  m_.redirect_output();
  EXPECT_EQ(0, run(m_.rt));
  EXPECT_EQ(1u, figure_lines().size());
  EXPECT_EQ("exit status=0", m_.trace.back());
  EXPECT_EQ(0, m_.rt.errors.current_error);
}

TEST(ProgramEnding, NoModeTwelveOnAnEga) {
  platform::MachineConfig config;
  config.adapter = platform::Adapter::ega;
  test_support::FakeMachine m(config);
  m.redirect_input("5\r");
  m.redirect_output();
  EXPECT_EQ(0, run(m.rt));
  const std::string report =
      "\r\nIllegal function call in module QUILMOR  at address 1000:0036\r\n";
  ASSERT_GE(m.handles.output.size(), report.size());
  EXPECT_EQ(report, m.handles.output.substr(m.handles.output.size() - report.size()));
  EXPECT_EQ((std::vector<std::string>{"answer entry=35 accepted single=40A00000", "error code=1005",
                                      "exit status=0"}),
            m.trace);
}

// The rings of a size that is not a whole number grow to 32767 and the next one overflows.
TEST(ProgramEnding, NonWholeSizeEndsInOverflowAfterRadius32767) {
  test_support::FakeMachine m;
  m.redirect_input("2.5\r");
  m.redirect_output();
  EXPECT_EQ(0, run(m.rt));
  const std::string report = "\r\nOverflow in module QUILMOR  at address 1000:0123\r\n";
  ASSERT_GE(m.handles.output.size(), report.size());
  EXPECT_EQ(report, m.handles.output.substr(m.handles.output.size() - report.size()));
  EXPECT_EQ((std::vector<std::string>{"answer entry=322E35 accepted single=40200000",
                                      "error code=1006", "exit status=0"}),
            m.trace);
}

// What a run leaves behind that anyone could see, taken just before the display is put back.
struct RunRecord {
  int status = -1;
  std::vector<std::uint8_t> pixels;
  std::uint64_t pixels_written = 0;  // what the pacing follows
  std::uint32_t random_state = 0;
  runtime::ScreenPoint last_point;
  int drawing_colour = -1;
  std::vector<std::string> trace;
  std::string output;
  std::vector<std::string> host_calls;  // apart from the presents
  long presents = 0;
};

RunRecord record_run(const std::string& size, RingCut cut) {
  test_support::FakeMachine m;
  m.host.time = {12, 0, 0, 0};
  m.redirect_input(size + "\r");
  m.redirect_output();
  RunRecord r;
  m.host.on_before_restore = [&](platform::Machine& machine) {
    r.pixels.assign(machine.display().pixels.begin(), machine.display().pixels.end());
    r.pixels_written = machine.display().pixels_written;
    r.random_state = m.rt.random_state.value;
    r.last_point = m.rt.graphics.last_point;
    r.drawing_colour = m.rt.graphics.drawing_colour;
  };
  r.status = run(m.rt, cut);
  r.trace = m.trace;
  r.output = m.handles.output;
  for (const std::string& call : m.host.calls) {
    if (call == "present") {
      ++r.presents;
    } else {
      r.host_calls.push_back(call);
    }
  }
  return r;
}

// The noon figure (ends (320, 268) and (52, 207)) draws nothing from radius 860 on. With the cut
// the rings from there are skipped, and the run must look the same as without it: the sizes
// around the cut, one well past it, the largest whole size, and sizes that run into "Overflow"
// at the first ring of radius 32768. Only presents that would have shown nothing new are gone.
TEST(RingCut, SameRunAsDrawingEveryRing) {
  struct Row {
    const char* size;
    const char* rings;  // in the trace, or "" when the figure ends in "Overflow"
  };
  const Row rows[] = {
      {"859", "rings=859"},     {"860", "rings=860"}, {"861", "rings=861"}, {"2000", "rings=2000"},
      {"32767", "rings=32767"}, {"2.5", ""},          {"1E9", ""}};
  const std::string overflow = "\r\nOverflow in module QUILMOR  at address 1000:0123\r\n";
  for (const Row& row : rows) {
    const RunRecord cut = record_run(row.size, RingCut::on);
    const RunRecord full = record_run(row.size, RingCut::off);
    EXPECT_EQ(cut.status, full.status) << row.size;
    EXPECT_TRUE(cut.pixels == full.pixels) << row.size;
    EXPECT_EQ(cut.pixels_written, full.pixels_written) << row.size;
    EXPECT_EQ(cut.random_state, full.random_state) << row.size;
    EXPECT_EQ(cut.last_point, full.last_point) << row.size;
    EXPECT_EQ(cut.drawing_colour, full.drawing_colour) << row.size;
    EXPECT_EQ(cut.trace, full.trace) << row.size;
    EXPECT_EQ(cut.output, full.output) << row.size;
    EXPECT_EQ(cut.host_calls, full.host_calls) << row.size;
    const std::string rings = row.rings;
    if (rings.empty()) {
      EXPECT_TRUE(cut.output.ends_with(overflow)) << row.size;
      EXPECT_EQ(cut.last_point, (runtime::ScreenPoint{320, 268})) << row.size;
    } else {
      EXPECT_TRUE(std::any_of(cut.trace.begin(), cut.trace.end(), [&](const std::string& l) {
        return l.ends_with(" " + rings);
      })) << row.size;
    }
    const bool past_cut = rings.empty() || std::stol(rings.substr(6)) > 860;
    if (past_cut) {
      EXPECT_LT(cut.presents, full.presents) << row.size << ": the cut skipped rings";
    } else {
      EXPECT_EQ(cut.presents, full.presents) << row.size;
    }
  }
}

}  // namespace
}  // namespace program
