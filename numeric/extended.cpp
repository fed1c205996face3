// numeric/extended.cpp
// Exact construction, rounded multiplication, comparison and rounding to the IEEE binary formats
// of the software extended format. 128-bit integer products keep every step exact before rounding.
#include "numeric/extended.h"

#include <algorithm>
#include <cassert>

#include "numeric/bit_cast.h"

namespace numeric {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// value / 2^drop rounded to nearest, ties to even. REQUIRES: 0 <= drop <= 127.
Uint128 shift_right_nearest_even(Uint128 value, int drop) {
  if (drop == 0) return value;
  const Uint128 kept = value >> drop;
  const Uint128 rest = value - (kept << drop);
  const Uint128 half = Uint128{1} << (drop - 1);
  const bool round_up = rest > half || (rest == half && (kept & 1) != 0);
  return kept + (round_up ? 1 : 0);
}

struct IeeeFormat {
  int fraction_bits;
  int exponent_bits;
};

// The bit pattern of `value` rounded into `format`.
std::uint64_t round_to_ieee(const Extended& value, IeeeFormat format) {
  const int fraction = format.fraction_bits;
  const std::uint64_t sign =
      value.negative ? std::uint64_t{1} << (fraction + format.exponent_bits) : 0;
  if (value.significand == 0) return sign;
  const int bias = (1 << (format.exponent_bits - 1)) - 1;
  const std::uint64_t infinity = ((std::uint64_t{1} << format.exponent_bits) - 1) << fraction;
  const int exponent =
      value.exponent - kExtendedBias;  // the value lies in [2^exponent, 2^(exponent+1))
  const int min_exponent = 1 - bias;
  if (exponent + bias >= (1 << format.exponent_bits) - 1) return sign | infinity;
  // Below the normal range the format keeps fewer bits, one less for each binade.
  const int drop = 63 - fraction + std::max(0, min_exponent - exponent);
  if (drop > 64) return sign;  // less than half the smallest denormal
  const auto kept = static_cast<std::uint64_t>(shift_right_nearest_even(value.significand, drop));
  // `kept` carries the integer bit of a normal result (none for a denormal), so adding it to the
  // field minus one lets a rounding carry move into the exponent, up to infinity.
  const auto field = static_cast<std::uint64_t>(std::max(exponent, min_exponent) + bias);
  const std::uint64_t magnitude = ((field - 1) << fraction) + kept;
  return sign | std::min(magnitude, infinity);
}

}  // namespace

Extended from_double(double value) {
  const auto bits = numeric::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  assert(field != 0x7FF);
  if (field == 0) {
    if (fraction == 0) return {negative, 0, 0};
    return normalised(negative, fraction, -1074);
  }
  return normalised(negative, fraction | (std::uint64_t{1} << 52), field - 1075);
}

Extended multiply(const Extended& a, const Extended& b) {
  const bool negative = a.negative != b.negative;
  if (a.significand == 0 || b.significand == 0) return {negative, 0, 0};
  const Uint128 product = Uint128{a.significand} * b.significand;  // in [2^126, 2^128)
  int exponent = a.exponent + b.exponent - kExtendedBias;
  int drop = 63;
  if ((product >> 127) != 0) {
    drop = 64;
    ++exponent;
  }
  Uint128 kept = shift_right_nearest_even(product, drop);
  if ((kept >> 64) != 0) {  // rounded up to 2^64
    kept >>= 1;
    ++exponent;
  }
  assert(exponent >= 1 && exponent <= 0x7FFE);
  return {negative, static_cast<std::uint16_t>(exponent), static_cast<std::uint64_t>(kept)};
}

std::weak_ordering compare(const Extended& a, const Extended& b) {
  const auto signum = [](const Extended& x) {
    return x.significand == 0 ? 0 : (x.negative ? -1 : 1);
  };
  const int sa = signum(a);
  const int sb = signum(b);
  if (sa != sb || sa == 0) return sa <=> sb;
  const auto magnitude = (a.exponent <=> b.exponent) != 0 ? a.exponent <=> b.exponent
                                                          : a.significand <=> b.significand;
  return sa > 0 ? std::weak_ordering{magnitude} : std::weak_ordering{0 <=> magnitude};
}

double to_double(const Extended& value) {
  return numeric::bit_cast<double>(round_to_ieee(value, {52, 11}));
}

float to_float(const Extended& value) {
  return numeric::bit_cast<float>(static_cast<std::uint32_t>(round_to_ieee(value, {23, 8})));
}

}  // namespace numeric
