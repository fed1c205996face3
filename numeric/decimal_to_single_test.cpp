// numeric/decimal_to_single_test.cpp
// The worked conversions, the range limits and overflow thresholds, and a generated table
// checked against exact rational arithmetic.
#include "numeric/decimal_to_single.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>

#include "numeric/big_integer.h"

namespace numeric {
namespace {

constexpr std::uint64_t kOneE17 = 100'000'000'000'000'000;

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(DecimalToSingle, WorkedValues) {
  struct Row {
    const char* text;
    std::uint64_t mantissa;
    int exponent;
    bool negative;
    std::uint32_t expected;
  };
  const Row rows[] = {
      {"0.1", kOneE17, -18, false, 0x3DCCCCCD},
      {"-0.1", kOneE17, -18, true, 0xBDCCCCCD},
      {"16777217", 167'772'170'000'000'000, -10, false, 0x4B800000},
      {"3.4028235E38", 340'282'350'000'000'000, 21, false, 0x7F7FFFFF},
      {"1E-40", kOneE17, -57, false, 0x000116C2},
      {"1E-45", kOneE17, -62, false, 0x00000001},
      {"1E-50", kOneE17, -67, false, 0x00000000},
      {"-1E-50", kOneE17, -67, true, 0x80000000},
      {"999999999999999999", 999'999'999'999'999'999, 0, false, 0x5D5E0B6B},
  };
  for (const Row& r : rows) {
    const SingleConversion got = decimal_to_single(r.mantissa, r.exponent, r.negative);
    EXPECT_FALSE(got.overflow) << r.text;
    EXPECT_EQ(r.expected, bits(got.value)) << r.text;
  }
}

TEST(DecimalToSingle, OverflowsBeyondSingleOrDouble) {
  struct Row {
    const char* text;
    std::uint64_t mantissa;
    std::int64_t exponent;
    bool beyond_double;
  };
  const Row rows[] = {
      {"3.40282357E38", 340'282'357'000'000'000, 21, false},
      {"1E39", kOneE17, 22, false},
      {"-1E39", kOneE17, 22, false},
      {"1.79769313486231580E308, just below the double threshold", 179'769'313'486'231'580, 291,
       false},
      {"1.79769313486231581E308, just above it", 179'769'313'486'231'581, 291, true},
      {"1E309", kOneE17, 292, true},
      {"exponent at the upper limit", kOneE17, kMaxDecimalExponent, true},
      {"exponent far beyond the limit", kOneE17, 40'000, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.beyond_double, compare(scale_decimal(r.mantissa, r.exponent), kDoubleOverflow) >= 0)
        << r.text;
    for (const bool negative : {false, true}) {
      EXPECT_TRUE(decimal_to_single(r.mantissa, r.exponent, negative).overflow)
          << r.text << negative;
    }
  }
}

TEST(DecimalToSingle, ExponentIsLimitedBeforeScaling) {
  EXPECT_EQ(scale_decimal(kOneE17, kMinDecimalExponent), scale_decimal(kOneE17, -40'000));
  EXPECT_EQ(scale_decimal(kOneE17, kMaxDecimalExponent), scale_decimal(kOneE17, 40'000));
  const SingleConversion tiny = decimal_to_single(999'999'999'999'999'999, -40'000, false);
  EXPECT_FALSE(tiny.overflow);
  EXPECT_EQ(0u, bits(tiny.value));
}

// An exact nonnegative rational number.
struct Fraction {
  BigInteger num;
  BigInteger den;
};

Fraction scaled(std::uint64_t m, int base, int power) {
  const BigInteger p = BigInteger::power(static_cast<std::uint32_t>(base),
                                         static_cast<unsigned>(power < 0 ? -power : power));
  return power >= 0 ? Fraction{BigInteger(m) * p, BigInteger(1)} : Fraction{BigInteger(m), p};
}

// The exact value of a finite, nonnegative extended value.
Fraction exact(const Extended& x) {
  return scaled(x.significand, 2, x.exponent - kExtendedBias - 63);
}

// |a − b| <= tolerance.
bool within(const Fraction& a, const Fraction& b, const Fraction& tolerance) {
  const BigInteger p = a.num * b.den;
  const BigInteger q = b.num * a.den;
  BigInteger distance = p >= q ? p : q;
  distance -= p >= q ? q : p;
  return distance * tolerance.den <= tolerance.num * a.den * b.den;
}

TEST(DecimalToSingle, GeneratedCasesAgreeWithExactArithmetic) {
  std::mt19937_64 generator(20240611);
  for (int i = 0; i < 400; ++i) {
    const std::uint64_t m = kOneE17 + generator() % (9 * kOneE17);
    // Half the cases inside the Single range, half over the whole limited exponent range.
    const auto span = i % 2 == 0 ? std::uint64_t{86} : std::uint64_t{661};
    const int e = static_cast<int>(generator() % span) + (i % 2 == 0 ? -65 : -346);
    const Fraction value = scaled(m, 10, e);

    // At most six roundings of half a unit in 2^64 each: the scaled value is within 2^-61 of it.
    const Extended r = scale_decimal(m, e);
    Fraction tolerance{value.num, value.den * BigInteger::power(2, 61)};
    ASSERT_TRUE(within(exact(r), value, tolerance)) << m << "E" << e;

    const SingleConversion got = decimal_to_single(m, e, false);
    const Fraction single_overflow = exact(from_double(kSingleOverflow));
    if (got.overflow) {
      // Overflow only at or within rounding error of 2^128 − 2^103.
      EXPECT_TRUE(value.num * single_overflow.den * BigInteger(1u << 20) >=
                  single_overflow.num * value.den * BigInteger((1u << 20) - 1))
          << m << "E" << e;
      continue;
    }
    // The Single is a nearest one: within half of its last place, with a small allowance for
    // the values that lie almost exactly halfway.
    const int exponent = std::max(static_cast<int>((bits(got.value) >> 23) & 0xFF), 1);
    const Fraction ulp_allowance = scaled((1u << 19) + 1, 2, exponent - 127 - 23 - 20);
    EXPECT_TRUE(within(exact(from_double(static_cast<double>(got.value))), value, ulp_allowance))
        << m << "E" << e;
  }
}

}  // namespace
}  // namespace numeric
