// Clock values: the listed times, and every hundredth of the day against the exact quotient.
#include "numeric/clock_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace numeric {
namespace {

TEST(ClockValue, ListedTimes) {
  struct Row {
    int h, m, s, c;
    double seconds;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 0.0},      {0, 0, 0, 5, 0.05000000074505806}, {10, 0, 0, 1, 36000.01171875},
      {12, 0, 0, 0, 43200.0}, {13, 45, 30, 25, 49530.25},        {23, 59, 59, 99, 86399.9921875}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.seconds, static_cast<double>(clock_value(r.h, r.m, r.s, r.c)))
        << r.h << ':' << r.m << ':' << r.s << '.' << r.c;
  }
  EXPECT_EQ(0x3D4CCCCDu, std::bit_cast<std::uint32_t>(clock_value(0, 0, 0, 5)));
}

// Whether `f` is the Single nearest to n / 100, decided in integers: with f = M * 2^-k (M of 24
// bits), f is nearest when |100 M - n 2^k| is below half its spacing, 50; below the smallest
// significand of a binade the spacing under f halves, so the bound there is 25.
bool nearest_to_hundredths(float f, std::int64_t n) {
  if (n == 0) return f == 0.0F;
  int exp = 0;
  const double frac = std::frexp(static_cast<double>(f), &exp);
  const auto m = static_cast<std::int64_t>(std::ldexp(frac, 24));
  const int k = 24 - exp;
  if (k < 0 || k > 40) return false;
  const std::int64_t diff = 100 * m - (n << k);
  const std::int64_t bound = (m == (std::int64_t{1} << 23) && diff > 0) ? 25 : 50;
  return std::llabs(diff) < bound;
}

TEST(ClockValue, EveryHundredthOfTheDayGivesTheNearestSingle) {
  std::int64_t n = 0;
  float previous = -1.0F;
  int failures = 0;
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      for (int s = 0; s < 60; ++s) {
        for (int c = 0; c < 100; ++c, ++n) {
          const float f = clock_value(h, m, s, c);
          if ((!nearest_to_hundredths(f, n) || !(f > previous)) && ++failures <= 10) {
            ADD_FAILURE() << "n=" << n << " gives " << f;
          }
          previous = f;
        }
      }
    }
  }
  EXPECT_EQ(8640000, n);
  EXPECT_EQ(0, failures);
}

}  // namespace
}  // namespace numeric
