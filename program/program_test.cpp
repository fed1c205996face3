// The drawing program run whole on a fake machine: the first figure at noon, the generator values
// each figure takes, when a key ends the run, the trace, and the endings with their statuses.
#include "program/program.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ((std::vector<std::string>{
                "figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=1"}),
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
  const Row rows[] = {{{'x', 0x2D}, 2}, {{0, 59}, 2}, {{3, 0x2E}, 2},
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
  const std::string report = "\r\nIllegal function call in module QUILMOR  at address 1000:0036\r\n";
  ASSERT_GE(m.handles.output.size(), report.size());
  EXPECT_EQ(report, m.handles.output.substr(m.handles.output.size() - report.size()));
  EXPECT_EQ((std::vector<std::string>{"answer entry=35 accepted single=40A00000",
                                      "error code=1005", "exit status=0"}),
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

}  // namespace
}  // namespace program
