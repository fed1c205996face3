// floor_to_integer and to_int16 with their range errors, singles_equal, and the conversions of
// the generator's values the drawing uses.
#include "numeric/conversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace numeric {
namespace {

struct Row {
  double v;
  std::optional<std::int16_t> want;  // nothing: "Overflow"
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Also the largest double below 0.5 (adding 0.5 and flooring would give 1), -0, and ties at
// both ends of the range.
TEST(ToInt16, RoundsToNearestEvenThenChecksTheRange) {
  const Row rows[] = {
      {7.5, 8},      {6.5, 6},      {2.5, 2},           {1.5, 2},          {0.5, 0},
      {-0.5, 0},     {-2.5, -2},    {2.4999, 2},        {-1.5, -2},        {32767.4, 32767},
      {32767.5, {}}, {32768.0, {}}, {-32768.5, -32768}, {-32768.6, {}},    {-32769.0, {}},
      {1e10, {}},    {kNaN, {}},    {kInf, {}},         {-kInf, {}},       {0.49999999999999994, 0},
      {-0.0, 0},     {3.5, 4},      {32766.5, 32766},   {-32767.5, -32768}};
  for (const Row& r : rows) EXPECT_EQ(r.want, to_int16(r.v)) << r.v;
}

TEST(FloorToInteger, TakesTheWholeNumberBelowThenChecksTheRange) {
  const Row rows[] = {{3.0, 3},           {0.0, 0},         {-0.0, 0},     {-0.25, -1},
                      {0.999999, 0},      {32767.9, 32767}, {32768.0, {}}, {-32768.0, -32768},
                      {-32767.5, -32768}, {-32768.5, {}},   {kNaN, {}},    {kInf, {}},
                      {-kInf, {}},        {-1.0, -1},       {-3.5, -4},    {-32767.0, -32767}};
  for (const Row& r : rows) EXPECT_EQ(r.want, floor_to_integer(r.v)) << r.v;
}

TEST(SinglesEqual, ExactWithoutTolerance) {
  EXPECT_TRUE(singles_equal(3.0F, 3.0F));
  EXPECT_FALSE(singles_equal(3.0F, std::nextafter(3.0F, 0.0F)));
  EXPECT_FALSE(singles_equal(3.0F, 2.5F));
  EXPECT_TRUE(singles_equal(0.0F, -0.0F));
  EXPECT_FALSE(singles_equal(std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::quiet_NaN()));
}

TEST(SingleStore, CounterStopsGrowingAtTwoToTheTwentyFour) {
  float r = 16777215.0F;
  r = r + 1.0F;
  EXPECT_EQ(16777216.0F, r);
  r = r + 1.0F;
  EXPECT_EQ(16777216.0F, r);
}

double random_value(std::uint32_t state) { return static_cast<double>(state) / 16777216.0; }

TEST(DrawingConversions, ListedRandomValues) {
  struct Case {
    std::uint32_t state;
    int x, y, colour;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {0xFFFFFF, 582, 522, 15}, {0x800000, 291, 261, 8}, {11837123, 411, 369, 11}};
  for (const Case& c : cases) {
    const double v = random_value(c.state);
    EXPECT_EQ(c.x, floor_to_integer(v * 583.0)) << c.state;
    EXPECT_EQ(c.y, floor_to_integer(v * 523.0)) << c.state;
    EXPECT_EQ(c.colour, to_int16(v * 15.0)) << c.state;
  }
}

// Over every state: the conversions agree with their integer forms, and the colours come up with
// the listed counts (0 and 15 half as often as the others).
TEST(DrawingConversions, EveryStateMatchesTheIntegerForms) {
  std::array<std::uint32_t, 16> counts{};
  int mismatches = 0;
  for (std::uint32_t s = 0; s < 0x1000000; ++s) {
    const double v = random_value(s);
    const auto x = floor_to_integer(v * 583.0);
    const auto y = floor_to_integer(v * 523.0);
    const auto colour = to_int16(v * 15.0);
    const bool same = x == static_cast<std::int16_t>((std::uint64_t{s} * 583) >> 24) &&
                      y == static_cast<std::int16_t>((std::uint64_t{s} * 523) >> 24) &&
                      colour == static_cast<std::int16_t>((std::uint64_t{s} * 15 + 0x800000) >> 24);
    if (!same && ++mismatches <= 10) ADD_FAILURE() << "state " << s;
    if (colour) ++counts[static_cast<std::size_t>(*colour)];
  }
  EXPECT_EQ(0, mismatches);
  for (std::size_t c = 0; c < 16; ++c) {
    const std::uint32_t want = c == 0 ? 559241 : c == 15 ? 559240 : c == 8 ? 1118482 : 1118481;
    EXPECT_EQ(want, counts[c]) << "colour " << c;
  }
}

}  // namespace
}  // namespace numeric
