// The conversions of working-precision values to Integer, and the exact comparison of Singles.
// Working precision is carried as double: every value these see (products of a 24-bit fraction
// and a small whole number, sums of whole numbers below 2^25) is exact in it.
//
// They run several times for every ring drawn, so they take the values in range with a few
// instructions and never call into the maths library.
#ifndef NUMERIC_CONVERSIONS_H_
#define NUMERIC_CONVERSIONS_H_

#include <cstdint>
#include <optional>

namespace numeric {

// The largest whole number not above `v`, or nothing when it is outside -32768..32767 (or `v`
// is not a number): the caller raises "Overflow".
inline std::optional<std::int16_t> floor_to_integer(double v) {
  if (!(v >= -32768.0 && v < 32768.0)) return std::nullopt;  // NaN fails both tests
  const int toward_zero = static_cast<int>(v);
  return static_cast<std::int16_t>(toward_zero - (static_cast<double>(toward_zero) > v ? 1 : 0));
}

// `v` rounded to nearest, ties to even, or nothing when out of range or not a number.
inline std::optional<std::int16_t> to_int16(double v) {
  if (!(v >= -32768.5 && v < 32767.5)) return std::nullopt;
  // 1.5 * 2^52 leaves a sum no bits below the units, so adding it rounds v to nearest, ties to
  // even (the rounding mode is never changed), and taking it away again is exact. Unlike a test
  // of the fraction this has no branch to mispredict on the generator's colours.
  constexpr double kUnitsShift = 6755399441055744.0;
  const double rounded = (v + kUnitsShift) - kUnitsShift;
  return static_cast<std::int16_t>(rounded);
}

// True when the two Singles are the same number (so 0 equals -0).
inline bool singles_equal(float a, float b) {
  return static_cast<double>(a) == static_cast<double>(b);
}

}  // namespace numeric

#endif  // NUMERIC_CONVERSIONS_H_
