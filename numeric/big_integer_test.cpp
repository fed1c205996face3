// numeric/big_integer_test.cpp
// Big-integer arithmetic checked against 128-bit machine arithmetic and known powers.
#include "numeric/big_integer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace numeric {
namespace {

__extension__ typedef unsigned __int128 Uint128;

void expect_equals(Uint128 expected, const BigInteger& got, const char* what) {
  EXPECT_EQ(static_cast<std::uint64_t>(expected), got.bits_from(0)) << what;
  EXPECT_EQ(static_cast<std::uint64_t>(expected >> 64), got.bits_from(64)) << what;
  EXPECT_EQ(0u, got.bits_from(128)) << what;
}

TEST(BigInteger, ArithmeticMatchesMachineIntegers) {
  struct Row {
    std::uint64_t a, b;
    unsigned shift;
  };
  const Row rows[] = {{0, 5, 3},
                      {1, 1, 0},
                      {0xFFFFFFFF, 0xFFFFFFFF, 31},
                      {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0},
                      {123456789012345678, 987654321, 32},
                      {1ull << 63, 3, 1}};
  for (const Row& r : rows) {
    const Uint128 product = Uint128{r.a} * r.b;
    const BigInteger big = BigInteger(r.a) * BigInteger(r.b);
    expect_equals(product, big, "product");

    BigInteger difference = big;
    difference -= BigInteger(r.a);
    expect_equals(product - r.a, difference, "difference");

    BigInteger shifted(r.b);
    shifted <<= r.shift + 32;
    expect_equals(Uint128{r.b} << (r.shift + 32), shifted, "shift");
    EXPECT_EQ(r.b == 0 ? 0u : 64u - static_cast<unsigned>(std::countl_zero(r.b)) + r.shift + 32,
              shifted.bit_length())
        << r.b;
  }
}

TEST(BigInteger, ComparesAndReadsBits) {
  const BigInteger ten_to_20 = BigInteger::power(10, 20);  // 56BC75E2D63100000h
  EXPECT_EQ(67u, ten_to_20.bit_length());
  EXPECT_EQ(0x56BC75E2D6310000u, ten_to_20.bits_from(4));
  EXPECT_TRUE(ten_to_20.bit(20));
  EXPECT_FALSE(ten_to_20.any_bit_below(20));
  EXPECT_TRUE(ten_to_20.any_bit_below(21));

  EXPECT_TRUE(BigInteger::power(10, 19) < ten_to_20);
  EXPECT_TRUE(BigInteger(7) > BigInteger(6));
  EXPECT_TRUE(BigInteger::power(2, 64) > BigInteger(0xFFFFFFFFFFFFFFFF));
  EXPECT_EQ(BigInteger::power(10, 40), ten_to_20 * ten_to_20);
  EXPECT_EQ(BigInteger(1), BigInteger::power(3, 0));
  EXPECT_EQ(0u, BigInteger(0).bit_length());
}

}  // namespace
}  // namespace numeric
