// numeric/big_integer.h
// A small unsigned integer of any size, enough to compute powers of ten and their nearest
// extended values exactly.
#ifndef NUMERIC_BIG_INTEGER_H_
#define NUMERIC_BIG_INTEGER_H_

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace numeric {

class BigInteger {
 public:
  BigInteger() = default;
  explicit BigInteger(std::uint64_t value);

  // base^exponent.
  static BigInteger power(std::uint32_t base, unsigned exponent);

  friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
  BigInteger& operator<<=(std::size_t bits);
  // REQUIRES: *this >= other.
  BigInteger& operator-=(const BigInteger& other);

  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
  friend bool operator==(const BigInteger& a, const BigInteger& b) = default;

  // 0 for zero.
  std::size_t bit_length() const;
  // The 64 bits from bit `low` upward.
  std::uint64_t bits_from(std::size_t low) const;
  bool bit(std::size_t index) const;
  // Whether any bit below `end` is set.
  bool any_bit_below(std::size_t end) const;

 private:
  void trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero limb on top
};

}  // namespace numeric

#endif  // NUMERIC_BIG_INTEGER_H_
