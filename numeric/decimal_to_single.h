// numeric/decimal_to_single.h
// The exact conversion of a decimal significand and exponent to a Single: scaling in the
// extended format, the overflow test against double precision, then rounding to double and Single.
#ifndef NUMERIC_DECIMAL_TO_SINGLE_H_
#define NUMERIC_DECIMAL_TO_SINGLE_H_

#include <cstdint>

#include "numeric/extended.h"

namespace numeric {

// The decimal exponent used for scaling is limited to this range; beyond it every 18-digit
// significand overflows double precision (above) or rounds to zero (below) anyway.
inline constexpr std::int64_t kMinDecimalExponent = -346;
inline constexpr std::int64_t kMaxDecimalExponent = 314;

// The first value too large to round to a finite double: 2^1024 − 2^970, the largest double plus
// half of its last place.
inline constexpr Extended kDoubleOverflow{false, 0x43FE, 0xFFFFFFFFFFFFFC00};

// Single magnitudes from here on would round to infinity: 2^128 − 2^103.
inline constexpr double kSingleOverflow = 0x1.FFFFFFp127;

struct SingleConversion {
  float value = 0;        // meaningful when !overflow
  bool overflow = false;  // beyond double precision or beyond Single
};

// mantissa × 10^exponent in the extended format, the exponent first limited to the range above
// and then applied one octal digit at a time from the least significant, each product rounded.
Extended scale_decimal(std::uint64_t mantissa, std::int64_t exponent);

// −mantissa × 10^exponent when `negative`, else +mantissa × 10^exponent, as a Single.
// REQUIRES: 10^17 <= mantissa < 10^18 (the 18 significant digits of a nonzero number).
SingleConversion decimal_to_single(std::uint64_t mantissa, std::int64_t exponent, bool negative);

}  // namespace numeric

#endif  // NUMERIC_DECIMAL_TO_SINGLE_H_
