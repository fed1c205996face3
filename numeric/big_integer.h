// numeric/big_integer.h
// A small unsigned integer of a few thousand bits, enough to compute powers of ten and their
// nearest extended values exactly, at compile time as well as in the tests' exact checks.
// Schoolbook arithmetic on 32-bit limbs in a fixed array, so that it needs no allocation.
#ifndef NUMERIC_BIG_INTEGER_H_
#define NUMERIC_BIG_INTEGER_H_

#include <array>
#include <bit>
#include <cassert>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace numeric {

class BigInteger {
 public:
  // The most limbs a value or an intermediate product may have: 20,480 bits (the tests' exact
  // checks multiply fractions of powers of two and ten of up to about 17,600 bits).
  static constexpr std::size_t kMaxLimbs = 640;

  constexpr BigInteger() = default;
  constexpr explicit BigInteger(std::uint64_t value) : size_(2) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    trim();
  }

  // base^exponent.
  static constexpr BigInteger power(std::uint32_t base, unsigned exponent) {
    BigInteger result(1);
    BigInteger square(base);
    for (; exponent != 0; exponent >>= 1) {
      if ((exponent & 1) != 0) result = result * square;
      if (exponent > 1) square = square * square;
    }
    return result;
  }

  friend constexpr BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger product;
    product.size_ = a.size_ + b.size_;
    assert(product.size_ <= kMaxLimbs);
    for (std::size_t i = 0; i < a.size_; ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.size_; ++j) {
        const std::uint64_t sum =
            std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
        product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
      product.limbs_[i + b.size_] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
  }

  constexpr BigInteger& operator<<=(std::size_t bits) {
    if (size_ == 0) return *this;
    const std::size_t whole = bits / 32;
    const auto part = static_cast<unsigned>(bits % 32);
    const std::size_t old_size = size_;
    size_ += whole + 1;
    assert(size_ <= kMaxLimbs);
    // From the top down, each limb from the one or two it comes from.
    for (std::size_t i = size_; i-- > whole;) {
      const std::size_t from = i - whole;
      const std::uint32_t high = from < old_size ? limbs_[from] : 0;
      const std::uint32_t low = from >= 1 && from - 1 < old_size ? limbs_[from - 1] : 0;
      limbs_[i] = part == 0 ? high : (high << part) | (low >> (32 - part));
    }
    for (std::size_t i = 0; i < whole; ++i) limbs_[i] = 0;
    trim();
    return *this;
  }

  // REQUIRES: *this >= other.
  constexpr BigInteger& operator-=(const BigInteger& other) {
    assert(*this >= other);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::int64_t subtrahend = i < other.size_ ? other.limbs_[i] : 0;
      std::int64_t difference = std::int64_t{limbs_[i]} - subtrahend - borrow;
      borrow = difference < 0 ? 1 : 0;
      difference += borrow << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    trim();
    return *this;
  }

  friend constexpr std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.size_ != b.size_) return a.size_ <=> b.size_;
    // From the most significant limb down.
    for (std::size_t i = a.size_; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }
  friend constexpr bool operator==(const BigInteger& a, const BigInteger& b) {
    return (a <=> b) == 0;
  }

  // 0 for zero.
  constexpr std::size_t bit_length() const {
    if (size_ == 0) return 0;
    return 32 * size_ - static_cast<std::size_t>(std::countl_zero(limbs_[size_ - 1]));
  }
  // The 64 bits from bit `low` upward.
  constexpr std::uint64_t bits_from(std::size_t low) const {
    std::uint64_t result = 0;
    for (std::size_t i = 0; i < 64; ++i) {
      if (bit(low + i)) result |= std::uint64_t{1} << i;
    }
    return result;
  }
  constexpr bool bit(std::size_t index) const {
    const std::size_t limb = index / 32;
    return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1) != 0;
  }
  // Whether any bit below `end` is set.
  constexpr bool any_bit_below(std::size_t end) const {
    for (std::size_t i = 0; i < end; ++i) {
      if (bit(i)) return true;
    }
    return false;
  }

 private:
  constexpr void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, kMaxLimbs> limbs_{};  // least significant first
  std::size_t size_ = 0;                          // no zero limb on top
};

}  // namespace numeric

#endif  // NUMERIC_BIG_INTEGER_H_
