// numeric/decimal_to_single.cpp
// Scaling by the factor table, then the two overflow tests and the two roundings, in that order.
#include "numeric/decimal_to_single.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "numeric/powers_of_ten.h"

namespace numeric {

Extended scale_decimal(std::uint64_t mantissa, std::int64_t exponent) {
  const std::int64_t limited = std::clamp(exponent, kMinDecimalExponent, kMaxDecimalExponent);
  const bool negative = limited < 0;
  auto remaining = static_cast<int>(negative ? -limited : limited);
  Extended r = from_uint64(mantissa);
  for (int place = 0; remaining != 0; ++place, remaining /= 8) {
    const int digit = remaining % 8;
    if (digit != 0) r = multiply(r, power_of_ten_factor(place, digit, negative));
  }
  return r;
}

SingleConversion decimal_to_single(std::uint64_t mantissa, std::int64_t exponent, bool negative) {
  assert(mantissa >= 100'000'000'000'000'000 && mantissa < 1'000'000'000'000'000'000);
  Extended r = scale_decimal(mantissa, exponent);
  if (compare(r, kDoubleOverflow) >= 0) return {0, true};
  r.negative = negative;
  const double d = to_double(r);
  if (std::fabs(d) >= kSingleOverflow) return {0, true};
  return {to_float(from_double(d)), false};
}

}  // namespace numeric
