// numeric/powers_of_ten.h
// Powers of ten as the extended values nearest to them, computed by exact integer arithmetic,
// and the factor table the decimal conversion multiplies by, one octal digit at a time.
#ifndef NUMERIC_POWERS_OF_TEN_H_
#define NUMERIC_POWERS_OF_TEN_H_

#include "numeric/extended.h"

namespace numeric {

// Octal places of the table: factors for exponents up to 8^kFactorPlaces − 1 = 511.
inline constexpr int kFactorPlaces = 3;

// The extended value nearest to 10^exponent (round to nearest, ties to even).
// REQUIRES: |exponent| <= 4000.
Extended nearest_power_of_ten(int exponent);

// F(place, digit): the extended value nearest to 10^(digit × 8^place), or to 10^−(digit × 8^place)
// when `negative`. Built once, on first use. REQUIRES: 0 <= place < kFactorPlaces, 1 <= digit <= 7.
const Extended& power_of_ten_factor(int place, int digit, bool negative);

}  // namespace numeric

#endif  // NUMERIC_POWERS_OF_TEN_H_
