// numeric/powers_of_ten.h
// Powers of ten as the extended values nearest to them, computed by exact integer arithmetic,
// and the factor table the decimal conversion multiplies by, one octal digit at a time. The
// computation is constexpr: the table is worked out when the program is compiled.
#ifndef NUMERIC_POWERS_OF_TEN_H_
#define NUMERIC_POWERS_OF_TEN_H_

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "numeric/big_integer.h"
#include "numeric/extended.h"

namespace numeric {

// Octal places of the table: factors for exponents up to 8^kFactorPlaces − 1 = 511.
inline constexpr int kFactorPlaces = 3;

// q × 2^power rounded up by one unit when `round_up`; q has bit 63 set.
constexpr Extended from_rounded(std::uint64_t q, int power, bool round_up) {
  if (round_up && ++q == 0) {  // 2^64: one binade up
    q = std::uint64_t{1} << 63;
    ++power;
  }
  return {false, static_cast<std::uint16_t>(power + 63 + kExtendedBias), q};
}

// n rounded to 64 significant bits, to nearest, ties to even.
constexpr Extended nearest_to_integer(const BigInteger& n) {
  const std::size_t length = n.bit_length();
  if (length <= 64) return from_uint64(n.bits_from(0));
  const std::size_t low = length - 64;
  const std::uint64_t q = n.bits_from(low);
  const bool half = n.bit(low - 1);
  const bool above_half = n.any_bit_below(low - 1);
  return from_rounded(q, static_cast<int>(low), half && (above_half || (q & 1) != 0));
}

// 1 / d for d > 1 not a power of two: q = floor(2^s / d) with s chosen so that q has exactly
// 64 bits, by long division, then rounded by comparing twice the remainder with d. The
// division's first L = bit_length(d) − 1 steps leave the remainder 2^L below d and bring no
// quotient bit, so it starts there.
constexpr Extended nearest_to_reciprocal(const BigInteger& d) {
  const std::size_t skipped = d.bit_length() - 1;
  const std::size_t s = skipped + 64;
  BigInteger remainder(1);
  remainder <<= skipped;
  std::uint64_t q = 0;
  for (std::size_t i = skipped; i < s; ++i) {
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

// The extended value nearest to 10^exponent (round to nearest, ties to even).
// REQUIRES: |exponent| <= 4000.
constexpr Extended nearest_power_of_ten(int exponent) {
  assert(exponent >= -4000 && exponent <= 4000);
  if (exponent == 0) return from_uint64(1);
  const BigInteger power =
      BigInteger::power(10, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  return exponent > 0 ? nearest_to_integer(power) : nearest_to_reciprocal(power);
}

// F(place, digit): the extended value nearest to 10^(digit × 8^place), or to 10^−(digit × 8^place)
// when `negative`. REQUIRES: 0 <= place < kFactorPlaces, 1 <= digit <= 7.
const Extended& power_of_ten_factor(int place, int digit, bool negative);

}  // namespace numeric

#endif  // NUMERIC_POWERS_OF_TEN_H_
