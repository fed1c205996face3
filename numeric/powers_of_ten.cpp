// numeric/powers_of_ten.cpp
// 10^n is an exact big integer; 10^−n is 2^s / 10^n by long division. Either is then rounded to
// 64 significant bits, so no factor carries more than half a unit in its last place of error.
#include "numeric/powers_of_ten.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "numeric/big_integer.h"

namespace numeric {
namespace {

// q × 2^power rounded up by one unit when `round_up`; q has bit 63 set.
Extended from_rounded(std::uint64_t q, int power, bool round_up) {
  if (round_up && ++q == 0) {  // 2^64: one binade up
    q = std::uint64_t{1} << 63;
    ++power;
  }
  return {false, static_cast<std::uint16_t>(power + 63 + kExtendedBias), q};
}

Extended nearest_to_integer(const BigInteger& n) {
  const std::size_t length = n.bit_length();
  if (length <= 64) return from_uint64(n.bits_from(0));
  const std::size_t low = length - 64;
  const std::uint64_t q = n.bits_from(low);
  const bool half = n.bit(low - 1);
  const bool above_half = n.any_bit_below(low - 1);
  return from_rounded(q, static_cast<int>(low), half && (above_half || (q & 1) != 0));
}

// 1 / d for d > 1 not a power of two: q = floor(2^s / d) with s chosen so that q has exactly
// 64 bits, then rounded by comparing twice the remainder with d.
Extended nearest_to_reciprocal(const BigInteger& d) {
  const std::size_t s = d.bit_length() + 63;
  BigInteger remainder(1);
  std::uint64_t q = 0;
  for (std::size_t i = 0; i < s; ++i) {
    remainder <<= 1;
    q <<= 1;
    if (remainder >= d) {
      remainder -= d;
      q |= 1;
    }
  }
  remainder <<= 1;
  const auto order = remainder <=> d;
  return from_rounded(q, -static_cast<int>(s), order > 0 || (order == 0 && (q & 1) != 0));
}

using FactorTable = std::array<std::array<Extended, 7>, kFactorPlaces>;

FactorTable build_factors(bool negative) {
  FactorTable table;
  int step = 1;
  for (int place = 0; place < kFactorPlaces; ++place, step *= 8) {
    for (int digit = 1; digit <= 7; ++digit) {
      const int exponent = digit * step;
      table[static_cast<std::size_t>(place)][static_cast<std::size_t>(digit - 1)] =
          nearest_power_of_ten(negative ? -exponent : exponent);
    }
  }
  return table;
}

}  // namespace

Extended nearest_power_of_ten(int exponent) {
  assert(exponent >= -4000 && exponent <= 4000);
  if (exponent == 0) return from_uint64(1);
  const BigInteger power =
      BigInteger::power(10, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  return exponent > 0 ? nearest_to_integer(power) : nearest_to_reciprocal(power);
}

const Extended& power_of_ten_factor(int place, int digit, bool negative) {
  assert(place >= 0 && place < kFactorPlaces && digit >= 1 && digit <= 7);
  static const FactorTable positive = build_factors(false);
  static const FactorTable reciprocal = build_factors(true);
  const FactorTable& table = negative ? reciprocal : positive;
  return table[static_cast<std::size_t>(place)][static_cast<std::size_t>(digit - 1)];
}

}  // namespace numeric
