// numeric/extended.h
// The 80-bit extended format in software: sign, 15-bit biased exponent and a 64-bit significand
// with an explicit integer bit, with the few exact operations the decimal conversion needs.
#ifndef NUMERIC_EXTENDED_H_
#define NUMERIC_EXTENDED_H_

#include <bit>
#include <compare>
#include <cstdint>

namespace numeric {

inline constexpr int kExtendedBias = 16383;

// Value = significand × 2^(exponent − kExtendedBias − 63). Zero has exponent 0 and significand 0;
// every other value is normalised (bit 63 of the significand set). Infinities, NaNs and the
// format's own denormals are never produced by the operations below.
struct Extended {
  bool negative = false;
  std::uint16_t exponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(const Extended&, const Extended&) = default;
};

// A nonzero magnitude m × 2^power, normalised.
constexpr Extended normalised(bool negative, std::uint64_t m, int power) {
  const int leading = std::countl_zero(m);
  const int exponent = power + 63 - leading + kExtendedBias;
  return {negative, static_cast<std::uint16_t>(exponent), m << leading};
}

// Exact.
constexpr Extended from_uint64(std::uint64_t value) {
  if (value == 0) return {};
  return normalised(false, value, 0);
}

// Exact, denormals included. REQUIRES: value is finite.
Extended from_double(double value);

// The product rounded to a 64-bit significand, to nearest, ties to even.
// REQUIRES: the result lies inside the format's normal range.
Extended multiply(const Extended& a, const Extended& b);

// Orders by numeric value; +0 and −0 are equivalent.
std::weak_ordering compare(const Extended& a, const Extended& b);

// Rounded to nearest, ties to even; below the normal range to a denormal or zero, above the
// largest finite value to infinity.
double to_double(const Extended& value);
float to_float(const Extended& value);

}  // namespace numeric

#endif  // NUMERIC_EXTENDED_H_
