// The generator's outputs and states, its full period, and the reseed word.
#include "numeric/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace numeric {
namespace {

struct Step {
  double output;
  std::uint32_t state;
};

TEST(NextRandom, FirstEightOutputsFromTheStartState) {
  const Step steps[] = {{0.7055475115776062, 0xB49EC3},   {0.5334240198135376, 0x888E7A},
                        {0.5795186161994934, 0x945B55},   {0.289562463760376, 0x4A20C4},
                        {0.30194801092147827, 0x4D4C77},  {0.7747400999069214, 0xC6555E},
                        {0.014017641544342041, 0x0396A9}, {0.7607235908508301, 0xC2BEC8}};
  RandomState s;
  EXPECT_EQ(0x050000u, s.value);
  int i = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(static_cast<float>(step.output), next_random(s)) << "output " << i;
    EXPECT_EQ(step.state, s.value) << "output " << i;
    ++i;
  }
}

TEST(NextRandom, OutputIsTheStateOverTwoToTheTwentyFour) {
  const std::uint32_t starts[] = {0, 0xFFFFFF, 0x800000, 0x3A8F2D};
  for (std::uint32_t start : starts) {
    RandomState s{start};
    const float out = next_random(s);
    EXPECT_EQ(static_cast<double>(s.value) / 16777216.0, static_cast<double>(out)) << start;
    EXPECT_LT(out, 1.0F) << start;
    EXPECT_EQ(0u, s.value >> 24) << start;
  }
}

TEST(NextRandom, RunsThroughEveryStateBeforeRepeating) {
  RandomState s;
  std::uint32_t steps = 0;
  do {
    next_random(s);
    ++steps;
  } while (s.value != kRandomStart && steps <= 0x1000000);
  EXPECT_EQ(0x1000000u, steps);
}

// Jumping ahead lands where stepping one at a time does, for counts around the powers of two
// (where the square-and-multiply changes shape), from several states.
TEST(AdvanceRandom, EqualsSteppingOneAtATime) {
  const std::uint32_t starts[] = {kRandomStart, 0, 0xFFFFFF, 0x3A8F2D};
  for (const std::uint32_t start : starts) {
    RandomState stepped{start};
    std::uint64_t done = 0;
    for (const std::uint64_t steps :
         {0u, 1u, 2u, 3u, 7u, 8u, 9u, 255u, 256u, 65533u, 65534u, 70001u}) {
      while (done < steps) {
        next_random(stepped);
        ++done;
      }
      RandomState jumped{start};
      advance_random(jumped, steps);
      EXPECT_EQ(stepped.value, jumped.value) << "start " << start << " steps " << steps;
    }
  }
}

TEST(AdvanceRandom, AFullPeriodAndHugeCountsWrapAround) {
  struct Row {
    std::uint64_t steps;
    std::uint64_t same_as;
  };
  const Row rows[] = {{0x1000000, 0}, {0x1000000 + 5, 5}, {0xFFFFFFFF000000ULL + 12, 12}};
  for (const Row& r : rows) {
    RandomState a{0x123456};
    RandomState b{0x123456};
    advance_random(a, r.steps);
    advance_random(b, r.same_as);
    EXPECT_EQ(b.value, a.value) << r.steps;
  }
}

TEST(Reseed, ZeroFromTheStartStateGivesStateZero) {
  RandomState s;
  reseed(s, 0.0);
  EXPECT_EQ(0u, s.value);
  EXPECT_EQ(static_cast<float>(0.7641412615776062), next_random(s));
  EXPECT_EQ(0xC39EC3u, s.value);
}

TEST(Reseed, WordOfEachClockValue) {
  struct Row {
    double seed;
    std::uint32_t word;
  };
  const Row rows[] = {{43200.0, 0x58E5},
                      {49530.25, 0x6FA0},
                      {36000.01171875, 0xD4E1},
                      {86399.9921875, 0x570A},
                      {static_cast<double>(0.05F), 0xA630},
                      {0.0, 0x0000}};
  for (const Row& r : rows) {
    RandomState s{0};
    reseed(s, r.seed);
    EXPECT_EQ(r.word << 8, s.value) << r.seed;
  }
}

TEST(Reseed, KeepsTheLowByteAndDoesNotAdvance) {
  RandomState s{0x1234AB};
  reseed(s, 36000.01171875);
  EXPECT_EQ(0xD4E1ABu, s.value);
  reseed(s, 36000.01171875);
  EXPECT_EQ(0xD4E1ABu, s.value) << "a second reseed with the same value";
}

TEST(Reseed, NoonFromTheStartStateGivesTheFirstFigure) {
  const Step steps[] = {{0.5505334734916687, 0x8CEFC3},
                        {0.5140911340713501, 0x839B7A},
                        {0.09064227342605591, 0x173455},
                        {0.3968164920806885, 0x6595C4},
                        {0.05831092596054077, 0x0EED77}};
  RandomState s;
  reseed(s, 43200.0);
  EXPECT_EQ(0x58E500u, s.value);
  int i = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(static_cast<float>(step.output), next_random(s)) << "output " << i;
    EXPECT_EQ(step.state, s.value) << "output " << i;
    ++i;
  }
}

}  // namespace
}  // namespace numeric
