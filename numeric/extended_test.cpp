// numeric/extended_test.cpp
// Exact construction, rounded multiplication, ordering and rounding to double and float.
#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace numeric {

void PrintTo(const Extended& x, std::ostream* os) {
  *os << (x.negative ? "-" : "+") << std::hex << x.exponent << ":" << x.significand << std::dec;
}

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// sig × 2^(power − 63): the significand read as 1.xxx times 2^power.
Extended ext(std::uint64_t sig, int power, bool negative = false) {
  return {negative, static_cast<std::uint16_t>(power + kExtendedBias), sig};
}

TEST(Extended, FromUint64IsExactAndNormalised) {
  struct Row {
    std::uint64_t value;
    Extended expected;
  };
  const Row rows[] = {
      {0, {}},
      {1, ext(kTop, 0)},
      {10, ext(0xA000000000000000, 3)},
      {100'000'000'000'000'000, ext(0xB1A2BC2EC5000000, 56)},
      {0xFFFFFFFFFFFFFFFF, ext(0xFFFFFFFFFFFFFFFF, 63)},
  };
  for (const Row& r : rows) EXPECT_EQ(r.expected, from_uint64(r.value)) << r.value;
}

TEST(Extended, FromDoubleIsExactForNormalsDenormalsAndZeros) {
  struct Row {
    double value;
    Extended expected;
  };
  const Row rows[] = {
      {1.0, ext(kTop, 0)},
      {-0.75, ext(0xC000000000000000, -1, true)},
      {0.1, ext(0xCCCCCCCCCCCCD000, -4)},
      {std::numeric_limits<double>::max(), ext(0xFFFFFFFFFFFFF800, 1023)},
      {std::numeric_limits<double>::denorm_min(), ext(kTop, -1074)},
      {3 * std::numeric_limits<double>::denorm_min(), ext(0xC000000000000000, -1073)},
      {0.0, {}},
      {-0.0, {true, 0, 0}},
  };
  for (const Row& r : rows) EXPECT_EQ(r.expected, from_double(r.value)) << r.value;
}

TEST(Extended, MultiplyRoundsToNearestEven) {
  struct Row {
    const char* what;
    Extended a, b, expected;
  };
  const Row rows[] = {
      {"exact", from_uint64(3), from_uint64(7), from_uint64(21)},
      {"signs", ext(kTop, 0, true), from_uint64(5), ext(0xA000000000000000, 2, true)},
      {"zero keeps the sign", ext(kTop, 0, true), from_uint64(0), {true, 0, 0}},
      // (2^64 − 1)^2 = (2^64 − 2) × 2^64 + 1: the dropped part is below half.
      {"below half", ext(~0ull, 0), ext(~0ull, 0), ext(0xFFFFFFFFFFFFFFFE, 1)},
      // 3·2^62 × (2^63 + 1) leaves exactly half with an odd kept part: up to even.
      {"tie to even up", ext(0xC000000000000000, 0), ext(kTop | 1, 0), ext(0xC000000000000002, 0)},
      // 3·2^62 × (2^63 + 3) leaves exactly half with an even kept part: stays.
      {"tie to even stays", ext(0xC000000000000000, 0), ext(kTop | 3, 0),
       ext(0xC000000000000004, 0)},
      // (2^64 − 2) × (2^63 + 1) = 2^127 − 2 rounds up to 2^64 and moves one binade up.
      {"carry into exponent", ext(0xFFFFFFFFFFFFFFFE, 0), ext(kTop | 1, 0), ext(kTop, 1)},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.expected, multiply(r.a, r.b)) << r.what;
    EXPECT_EQ(r.expected, multiply(r.b, r.a)) << r.what << " (swapped)";
  }
}

TEST(Extended, CompareOrdersByValue) {
  struct Row {
    Extended a, b;
    std::weak_ordering expected;
  };
  const Row rows[] = {
      {from_uint64(2), from_uint64(3), std::weak_ordering::less},
      {from_uint64(3), from_uint64(3), std::weak_ordering::equivalent},
      {ext(kTop, 10), ext(~0ull, 9), std::weak_ordering::greater},
      {ext(kTop, 10, true), ext(~0ull, 9, true), std::weak_ordering::less},
      {ext(kTop, -5, true), from_uint64(0), std::weak_ordering::less},
      {{true, 0, 0}, from_uint64(0), std::weak_ordering::equivalent},
      {ext(kTop, -500), ext(kTop, 500, true), std::weak_ordering::greater},
  };
  for (const Row& r : rows) {
    EXPECT_TRUE(compare(r.a, r.b) == r.expected)
        << testing::PrintToString(r.a) << " vs " << testing::PrintToString(r.b);
  }
}

TEST(Extended, ToDoubleRoundsToNearestEvenWithDenormals) {
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* what;
    Extended value;
    double expected;
  };
  const Row rows[] = {
      {"exact", ext(0xC000000000000000, 1, true), -3.0},
      {"tie stays even", ext(kTop | (1ull << 10), 0), 1.0},
      {"tie goes up to even", ext(kTop | (3ull << 10), 0), 1.0 + 0x1p-51},
      {"just above half", ext(kTop | (1ull << 10) | 1, 0), 1.0 + 0x1p-52},
      {"just below the overflow threshold", ext(0xFFFFFFFFFFFFFBFF, 1023), max},
      {"overflow threshold", ext(0xFFFFFFFFFFFFFC00, 1023), inf},
      {"far beyond", ext(kTop, 5000, true), -inf},
      {"smallest denormal", ext(kTop, -1074), tiny},
      {"half the smallest denormal ties to zero", ext(kTop, -1075), 0.0},
      {"just above half the smallest denormal", ext(kTop | 1, -1075), tiny},
      {"three halves tie to two", ext(0xC000000000000000, -1074), 2 * tiny},
      {"denormal rounds up into the normal range", ext(~0ull, -1023), 0x1p-1022},
      {"far below", ext(kTop, -5000), 0.0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.expected),
              std::bit_cast<std::uint64_t>(to_double(r.value)))
        << r.what;
  }
}

TEST(Extended, ToFloatRoundsToNearestEvenWithDenormals) {
  struct Row {
    const char* what;
    Extended value;
    std::uint32_t expected_bits;
  };
  const Row rows[] = {
      {"exact", from_uint64(16777216), 0x4B800000},
      {"16777217 ties to even", from_uint64(16777217), 0x4B800000},
      {"16777219 ties up to even", from_uint64(16777219), 0x4B800002},
      {"largest Single", ext(0xFFFFFF0000000000, 127), 0x7F7FFFFF},
      {"2^128 - 2^103 is infinite", ext(0xFFFFFF8000000000, 127), 0x7F800000},
      {"just below it is the largest", ext(0xFFFFFF7FFFFFFFFF, 127), 0x7F7FFFFF},
      {"smallest denormal", ext(kTop, -149, true), 0x80000001},
      {"half of it ties to zero", ext(kTop, -150), 0x00000000},
      {"largest denormal", ext(0xFFFFFE0000000000, -127), 0x007FFFFF},
      {"half an ulp above the largest denormal ties up to normal", ext(0xFFFFFF0000000000, -127),
       0x00800000},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.expected_bits, std::bit_cast<std::uint32_t>(to_float(r.value))) << r.what;
}

}  // namespace
}  // namespace numeric
