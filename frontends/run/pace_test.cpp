// The pace on a clock the test drives: what is waited for, restarts after key waits, and the
// hurried end of a figure once a key has arrived.
#include "frontends/run/pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontends::run {
namespace {

using std::chrono::milliseconds;

// A clock that moves only when the screen "waits"; the screen waits at most a frame at a time,
// as the real ones do, and can have a key typed once a given time has passed.
struct DrivenScreen {
  Pace::Clock::time_point now{};
  milliseconds waited{0};
  std::optional<milliseconds> key_at;  // a key arrives once this much time has been waited
  std::vector<milliseconds> asked;

  Pace pace(std::optional<long> speed) {
    return Pace(speed, [this] { return now; });
  }
  bool key_waiting() const { return key_at && waited >= *key_at; }
  void keep(Pace& p, std::uint64_t pixels) {
    p.keep(
        pixels, [this] { return key_waiting(); },
        [this](milliseconds ms) {
          asked.push_back(ms);
          const milliseconds step = std::min(ms, milliseconds(16));
          now += step;
          waited += step;
        });
  }
};

TEST(Pace, WaitsUntilThePixelsDrawnAreDue) {
  struct Row {
    std::optional<long> speed;
    std::uint64_t pixels;
    milliseconds waited;
  };
  const Row rows[] = {
      {std::nullopt, 3000, milliseconds(0)},  // no pace: never waits
      {30'000, 0, milliseconds(0)},
      {30'000, 3000, milliseconds(100)},
      {30'000, 60'000, milliseconds(2000)},
      {1000, 1, milliseconds(1)},
      {7, 1, milliseconds(143)},  // 142.857... ms: waited in whole milliseconds, never less
  };
  for (const Row& r : rows) {
    DrivenScreen s;
    Pace p = s.pace(r.speed);
    s.keep(p, r.pixels);
    EXPECT_EQ(s.waited, r.waited) << r.pixels << " pixels at " << r.speed.value_or(0);
  }
}

TEST(Pace, KeepsTheSameTimeWhateverTheStepsOfTheDrawing) {
  DrivenScreen s;
  Pace p = s.pace(30'000);
  for (std::uint64_t pixels = 0; pixels <= 30'000; pixels += 1234) s.keep(p, pixels);
  s.keep(p, 30'000);
  EXPECT_EQ(s.waited, milliseconds(1000));
}

TEST(Pace, TimeSpentWaitingForAKeyIsNotOwedToTheDrawing) {
  DrivenScreen s;
  Pace p = s.pace(30'000);
  s.keep(p, 3000);
  s.now += std::chrono::seconds(10);  // at the prompt
  p.restart(3000);
  s.waited = milliseconds(0);
  s.keep(p, 6000);
  EXPECT_EQ(s.waited, milliseconds(100));  // not all at once
}

TEST(Pace, AKeyLetsTheRestOfTheFigureGoFlatOut) {
  DrivenScreen s;
  s.key_at = milliseconds(48);
  Pace p = s.pace(30'000);
  s.keep(p, 30'000);  // a second's pixels: the key comes after 48 ms of it
  EXPECT_EQ(s.waited, milliseconds(48));
  s.asked.clear();
  for (std::uint64_t pixels = 60'000; pixels <= 600'000; pixels += 60'000) s.keep(p, pixels);
  EXPECT_TRUE(s.asked.empty()) << "waited after the key in the same figure";

  // The key did not end the run: the next figure is paced again, from where the last ended.
  p.figure_complete(600'000);
  s.key_at.reset();
  s.waited = milliseconds(0);
  s.keep(p, 603'000);
  EXPECT_EQ(s.waited, milliseconds(100));
}

TEST(Pace, AKeyAlreadyWaitingMeansNoWaitAtAll) {
  DrivenScreen s;
  s.key_at = milliseconds(0);
  Pace p = s.pace(30'000);
  s.keep(p, 3000);
  EXPECT_TRUE(s.asked.empty());
}

// The line entry shows each typed character and the next key may arrive meanwhile: that key is
// read by the entry, and the figure drawn after it keeps its pace.
TEST(Pace, AKeyReadBeforeTheDrawingDoesNotHurryIt) {
  DrivenScreen s;
  Pace p = s.pace(30'000);
  s.key_at = milliseconds(0);
  s.keep(p, 0);                // the entry's present, the answer's Enter already there
  s.key_at.reset();            // the entry took it
  s.now += milliseconds(500);  // the mode switch, the first rings
  s.keep(p, 60);               // the first rings' present: the pace counts from here
  s.keep(p, 3060);
  EXPECT_EQ(s.waited, milliseconds(100));
}

TEST(Pace, AFigureWithoutAKeyKeepsThePaceAcrossItsEnd) {
  DrivenScreen s;
  Pace p = s.pace(30'000);
  s.keep(p, 3000);
  s.now += milliseconds(40);  // the next figure's first rings take their time to compute
  p.figure_complete(3000);
  s.waited = milliseconds(0);
  s.keep(p, 6000);
  EXPECT_EQ(s.waited, milliseconds(60));
}

}  // namespace
}  // namespace frontends::run
