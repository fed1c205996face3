// numeric/powers_of_ten_test.cpp
// Every factor is checked to lie within half a unit in the last place of the true power of ten,
// by exact integer arithmetic independent of how the table computes it.
#include "numeric/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "numeric/big_integer.h"

namespace numeric {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

BigInteger two_to(int n) { return BigInteger::power(2, static_cast<unsigned>(n)); }
BigInteger ten_to(int n) { return BigInteger::power(10, static_cast<unsigned>(n)); }

// Whether x is the extended value nearest to 10^n. With x = sig × 2^k, everything is scaled by
// 2^s × 10^t so that x, 10^n and half of x's last place become integers.
bool is_nearest_power_of_ten(const Extended& x, int n) {
  const int k = x.exponent - kExtendedBias - 63;
  const int s = k < 1 ? 1 - k : 0;
  const int t = n < 0 ? -n : 0;
  const BigInteger scaled_x = BigInteger(x.significand) * two_to(k + s) * ten_to(t);
  const BigInteger scaled_power = ten_to(n + t) * two_to(s);
  BigInteger half_ulp = two_to(k - 1 + s) * ten_to(t);
  BigInteger distance = scaled_x;
  if (scaled_x >= scaled_power) {
    distance -= scaled_power;
  } else {
    distance = scaled_power;
    distance -= scaled_x;
    // At the bottom of a binade the next value down is only a quarter-unit away on that side.
    if (x.significand == kTop) return distance * BigInteger(2) < half_ulp;
  }
  return distance < half_ulp;  // strict: a power of ten is never halfway
}

TEST(PowersOfTen, TenthHasTheKnownSignificand) {
  const Extended tenth{false, static_cast<std::uint16_t>(kExtendedBias - 4), 0xCCCCCCCCCCCCCCCD};
  EXPECT_EQ(tenth, nearest_power_of_ten(-1));
  EXPECT_EQ(tenth, power_of_ten_factor(0, 1, true));
}

TEST(PowersOfTen, SmallPositivePowersAreExact) {
  // 10^n = 5^n × 2^n and 5^27 < 2^64, so up to 10^27 nothing is rounded.
  for (int n = 0; n <= 27; ++n) {
    const Extended x = nearest_power_of_ten(n);
    const int k = x.exponent - kExtendedBias - 63;
    const BigInteger value =
        k >= 0 ? BigInteger(x.significand) * two_to(k) : BigInteger(x.significand >> -k);
    EXPECT_EQ(ten_to(n), value) << n;
    if (k < 0) {
      EXPECT_EQ(0u, x.significand & ((std::uint64_t{1} << -k) - 1)) << n;
    }
  }
  EXPECT_EQ(from_uint64(100'000'000), power_of_ten_factor(1, 1, false));
}

TEST(PowersOfTen, EveryFactorIsTheNearestExtendedValue) {
  int step = 1;
  for (int place = 0; place < kFactorPlaces; ++place, step *= 8) {
    for (int digit = 1; digit <= 7; ++digit) {
      for (const bool negative : {false, true}) {
        const int n = negative ? -digit * step : digit * step;
        const Extended& factor = power_of_ten_factor(place, digit, negative);
        EXPECT_EQ(nearest_power_of_ten(n), factor) << "10^" << n;
        EXPECT_FALSE(factor.negative) << "10^" << n;
        EXPECT_TRUE(is_nearest_power_of_ten(factor, n)) << "10^" << n;
      }
    }
  }
}

TEST(PowersOfTen, NearestIsCheckedBothWays) {
  // The checker itself must reject a value one unit off.
  for (const int n : {-320, -7, 30, 256}) {
    Extended off = nearest_power_of_ten(n);
    EXPECT_TRUE(is_nearest_power_of_ten(off, n)) << n;
    off.significand += 1;
    EXPECT_FALSE(is_nearest_power_of_ten(off, n)) << n;
  }
}

}  // namespace
}  // namespace numeric
