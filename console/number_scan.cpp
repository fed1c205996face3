// console/number_scan.cpp
// Reads the decimal form (blanks allowed anywhere inside) or the radix form (&H, &O, &), then
// one suffix and the trailing blanks. Decimal values go through the exact extended-precision
// conversion; radix values are integers rounded to Single.
#include "console/number_scan.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "numeric/decimal_to_single.h"
#include "numeric/extended.h"

namespace console {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kMaxExplicitExponent = 32767;

// Reads the entry one byte at a time; at its end it shows the end mark.
class EntryReader {
 public:
  explicit EntryReader(std::span<const std::uint8_t> entry) : entry_(entry) {}

  int peek() const { return position_ < entry_.size() ? entry_[position_] : kEndMark; }
  void take() { ++position_; }

  // Skips 32, 9 and 10; inside a decimal number also 13.
  void skip_blanks(bool inside_decimal) {
    for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || (inside_decimal && c == '\r');
         c = peek())
      take();
  }
  // The next byte of a decimal number, blanks skipped.
  int peek_decimal() {
    skip_blanks(true);
    return peek();
  }

 private:
  std::span<const std::uint8_t> entry_;
  std::size_t position_ = 0;
};

int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The value of `c` as a digit of `base` (8, 10 or 16), or −1.
int digit_value(int c, int base) {
  c = upper(c);
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// A number as read, before its suffix is checked.
struct Number {
  float value = 0;
  bool whole = false;        // whole-number form: digits only, fits in 32 bits
  std::int64_t integer = 0;  // its integer value, meaningful when whole
  int error = 0;
};

float single_from_integer(std::int64_t integer) {
  numeric::Extended x = numeric::from_uint64(static_cast<std::uint64_t>(std::llabs(integer)));
  x.negative = integer < 0;
  return numeric::to_float(x);
}

// The decimal mantissa as it is read.
struct Mantissa {
  std::uint64_t significant = 0;  // the first 18 significant digits
  int kept = 0;                   // how many of them there are
  std::int64_t point = 0;         // digits from the first significant one to the "."
  std::uint64_t integer = 0;      // all digits as an integer, held at 2^32 once beyond 32 bits
  bool any_digit = false;
  bool point_seen = false;
};

void add_digit(Mantissa& m, int digit) {
  constexpr std::uint64_t kBeyond32Bits = std::uint64_t{1} << 32;
  m.any_digit = true;
  m.integer = std::min(m.integer * 10 + static_cast<std::uint64_t>(digit), kBeyond32Bits);
  if (m.kept == 0 && digit == 0) {  // a leading zero only moves the point of a fraction
    if (m.point_seen) --m.point;
    return;
  }
  if (m.kept < kSignificantDigits) {
    m.significant = m.significant * 10 + static_cast<std::uint64_t>(digit);
    ++m.kept;
  }
  if (!m.point_seen) ++m.point;  // digits beyond the 18th still move the point
}

// Digits and at most one "."; returns false when a second "." came before any digit: that "."
// is taken and the number is empty.
bool read_mantissa(EntryReader& in, Mantissa& m) {
  for (int c = in.peek_decimal();; c = in.peek_decimal()) {
    if (c >= '0' && c <= '9') {
      add_digit(m, c - '0');
    } else if (c == '.' && !m.point_seen) {
      m.point_seen = true;
    } else if (c == '.' && !m.any_digit) {
      in.take();
      return false;
    } else {
      return true;
    }
    in.take();
  }
}

// An optional sign; true for "-".
bool read_sign(EntryReader& in, bool inside_decimal) {
  const int c = inside_decimal ? in.peek_decimal() : in.peek();
  if (c != '+' && c != '-') return false;
  in.take();
  return c == '-';
}

// "E" or "D", an optional sign and digits; 0 without digits. The magnitude stops growing at
// 32767, which is already far beyond any value a Single can take.
std::int64_t read_exponent(EntryReader& in) {
  in.take();
  const bool negative = read_sign(in, true);
  std::int64_t exponent = 0;
  for (int c = in.peek_decimal(); c >= '0' && c <= '9'; c = in.peek_decimal()) {
    exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kMaxExplicitExponent);
    in.take();
  }
  return negative ? -exponent : exponent;
}

Number read_decimal(EntryReader& in) {
  const bool negative = read_sign(in, true);
  Mantissa m;
  if (!read_mantissa(in, m)) {
    in.skip_blanks(true);  // as everywhere in a decimal number, so a suffix may follow a blank
    return {};
  }
  std::int64_t exponent = 0;
  bool exponent_letter = false;
  if (const int c = upper(in.peek_decimal()); c == 'E' || c == 'D') {
    exponent_letter = true;
    exponent = read_exponent(in);
  }

  Number number;
  const auto integer = static_cast<std::int64_t>(m.integer);
  number.integer = negative ? -integer : integer;
  number.whole = m.any_digit && !m.point_seen && !exponent_letter && number.integer >= INT32_MIN &&
                 number.integer <= INT32_MAX;
  if (m.kept == 0) return number;  // no significant digit: +0, even after a "-"

  std::uint64_t mantissa = m.significant;
  for (int i = m.kept; i < kSignificantDigits; ++i) mantissa *= 10;
  const numeric::SingleConversion converted =
      numeric::decimal_to_single(mantissa, m.point - kSignificantDigits + exponent, negative);
  if (converted.overflow) return {.error = kOverflowError};
  number.value = converted.value;
  return number;
}

// After "&": "H" (hexadecimal), "O" (octal), or any other byte, left for what follows, for
// octal. No blanks inside. A value beyond 32 bits raises "Overflow" at the digit that does not
// fit, rather than leaving a value made of some of the digits.
Number read_radix(EntryReader& in) {
  in.take();
  int base = 8;
  if (const int letter = upper(in.peek()); letter == 'H' || letter == 'O') {
    base = letter == 'H' ? 16 : 8;
    in.take();
  }
  const bool minus = read_sign(in, false);
  std::uint32_t digits = 0;
  bool any_digit = false;
  for (int d = digit_value(in.peek(), base); d >= 0; d = digit_value(in.peek(), base)) {
    const auto unsigned_digit = static_cast<std::uint32_t>(d);
    if (digits > (UINT32_MAX - unsigned_digit) / static_cast<std::uint32_t>(base))
      return {.error = kOverflowError};
    digits = digits * static_cast<std::uint32_t>(base) + unsigned_digit;
    any_digit = true;
    in.take();
  }

  const std::uint32_t bits = minus ? 0u - digits : digits;
  Number number;
  number.integer = static_cast<std::int32_t>(bits);
  // Without the "&" suffix, a value that fits in 16 bits is read as a signed 16-bit integer.
  if (in.peek() != '&' && bits <= 0xFFFF) number.integer = static_cast<std::int16_t>(bits);
  number.whole = any_digit && (digits <= 0x7FFFFFFF || (minus && digits <= 0x80000000));
  number.value = single_from_integer(number.integer);
  return number;
}

// Takes a suffix byte if there is one; error 13 when the number may not carry it.
int check_suffix(EntryReader& in, const Number& number) {
  const int suffix = in.peek();
  if (suffix != '!' && suffix != '#' && suffix != '%' && suffix != '&') return 0;
  in.take();
  const bool fits_integer =
      number.whole && number.integer >= INT16_MIN && number.integer <= INT16_MAX;
  if ((suffix == '%' && !fits_integer) || (suffix == '&' && !number.whole))
    return kTypeMismatchError;
  return 0;
}

}  // namespace

NumberScan scan_number(std::span<const std::uint8_t> entry) {
  EntryReader in(entry);
  in.skip_blanks(false);
  const Number number = in.peek() == '&' ? read_radix(in) : read_decimal(in);
  NumberScan result;
  result.error = number.error != 0 ? number.error : check_suffix(in, number);
  if (result.error != 0) return result;
  in.skip_blanks(false);
  result.value = number.value;
  result.terminator = in.peek();
  return result;
}

}  // namespace console
