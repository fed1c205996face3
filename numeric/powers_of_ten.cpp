// numeric/powers_of_ten.cpp
// The factor tables, computed by the compiler: 10^n is an exact big integer; 10^−n is 2^s / 10^n
// by long division. Either is then rounded to 64 significant bits, so no factor carries more than
// half a unit in its last place of error.
#include "numeric/powers_of_ten.h"

#include <array>

namespace numeric {
namespace {

using FactorTable = std::array<std::array<Extended, 7>, kFactorPlaces>;

constexpr FactorTable build_factors(bool negative) {
  FactorTable table{};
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

constexpr FactorTable kPositive = build_factors(false);
constexpr FactorTable kReciprocal = build_factors(true);

}  // namespace

const Extended& power_of_ten_factor(int place, int digit, bool negative) {
  assert(place >= 0 && place < kFactorPlaces && digit >= 1 && digit <= 7);
  const FactorTable& table = negative ? kReciprocal : kPositive;
  return table[static_cast<std::size_t>(place)][static_cast<std::size_t>(digit - 1)];
}

}  // namespace numeric
