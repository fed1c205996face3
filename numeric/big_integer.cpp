// numeric/big_integer.cpp
// Schoolbook arithmetic on 32-bit limbs; sizes here stay below two thousand bits.
#include "numeric/big_integer.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace numeric {

BigInteger::BigInteger(std::uint64_t value) {
  limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
  trim();
}

BigInteger BigInteger::power(std::uint32_t base, unsigned exponent) {
  BigInteger result(1);
  BigInteger square(base);
  for (; exponent != 0; exponent >>= 1) {
    if ((exponent & 1) != 0) result = result * square;
    if (exponent > 1) square = square * square;
  }
  return result;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
  BigInteger product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      const std::uint64_t sum =
          std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.trim();
  return product;
}

BigInteger& BigInteger::operator<<=(std::size_t bits) {
  if (limbs_.empty()) return *this;
  const std::size_t whole = bits / 32;
  const auto part = static_cast<unsigned>(bits % 32);
  limbs_.push_back(0);
  if (part != 0) {
    for (std::size_t i = limbs_.size() - 1; i > 0; --i) {
      limbs_[i] = (limbs_[i] << part) | (limbs_[i - 1] >> (32 - part));
    }
    limbs_[0] <<= part;
  }
  limbs_.insert(limbs_.begin(), whole, 0);
  trim();
  return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
  assert(*this >= other);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::int64_t subtrahend = i < other.limbs_.size() ? other.limbs_[i] : 0;
    std::int64_t difference = std::int64_t{limbs_[i]} - subtrahend - borrow;
    borrow = difference < 0 ? 1 : 0;
    difference += borrow << 32;
    limbs_[i] = static_cast<std::uint32_t>(difference);
  }
  trim();
  return *this;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  // From the most significant limb down.
  const auto [at_a, at_b] = std::mismatch(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin());
  return at_a == a.limbs_.rend() ? std::strong_ordering::equal : *at_a <=> *at_b;
}

std::size_t BigInteger::bit_length() const {
  if (limbs_.empty()) return 0;
  return 32 * limbs_.size() - static_cast<std::size_t>(std::countl_zero(limbs_.back()));
}

std::uint64_t BigInteger::bits_from(std::size_t low) const {
  std::uint64_t result = 0;
  for (std::size_t i = 0; i < 64; ++i) {
    if (bit(low + i)) result |= std::uint64_t{1} << i;
  }
  return result;
}

bool BigInteger::bit(std::size_t index) const {
  const std::size_t limb = index / 32;
  return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

bool BigInteger::any_bit_below(std::size_t end) const {
  for (std::size_t i = 0; i < end; ++i) {
    if (bit(i)) return true;
  }
  return false;
}

void BigInteger::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace numeric
