// The conversions of working-precision values to Integer, and the exact comparison of Singles.
// Working precision is carried as double: every value these see (products of a 24-bit fraction
// and a small whole number, sums of whole numbers below 2^25) is exact in it.
#ifndef NUMERIC_CONVERSIONS_H_
#define NUMERIC_CONVERSIONS_H_

#include <cstdint>
#include <optional>

namespace numeric {

// The largest whole number not above `v`, or nothing when it is outside -32768..32767 (or `v`
// is not a number): the caller raises "Overflow".
std::optional<std::int16_t> floor_to_integer(double v);
// `v` rounded to nearest, ties to even, or nothing when out of range or not a number.
std::optional<std::int16_t> to_int16(double v);
// True when the two Singles are the same number (so 0 equals -0).
bool singles_equal(float a, float b);

}  // namespace numeric

#endif  // NUMERIC_CONVERSIONS_H_
