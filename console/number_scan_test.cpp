// console/number_scan_test.cpp
// Entries as typed, with the value (as a bit pattern), the terminator or the error they give.
#include "console/number_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {
namespace {

using namespace std::string_literals;

constexpr int kEnd = kEndMark;

NumberScan scan(std::string_view text) {
  return scan_number({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

float single(std::uint32_t bits) { return std::bit_cast<float>(bits); }

struct Row {
  std::string entry;
  float value;
  int terminator = kEnd;
};

void expect_rows(const std::initializer_list<Row>& rows) {
  for (const Row& r : rows) {
    const NumberScan got = scan(r.entry);
    EXPECT_EQ(0, got.error) << '"' << r.entry << '"';
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.value), std::bit_cast<std::uint32_t>(got.value))
        << '"' << r.entry << '"';
    EXPECT_EQ(r.terminator, got.terminator) << '"' << r.entry << '"';
  }
}

void expect_errors(int error, const std::initializer_list<std::string_view>& entries) {
  for (const std::string_view entry : entries) {
    const NumberScan got = scan(entry);
    EXPECT_EQ(error, got.error) << '"' << entry << '"';
    EXPECT_EQ(kEnd, got.terminator) << '"' << entry << '"';
    EXPECT_EQ(0u, std::bit_cast<std::uint32_t>(got.value)) << '"' << entry << '"';
  }
}

TEST(ScanNumber, DecimalFormWithBlanksAnywhere) {
  expect_rows({
      {"", 0.0f},
      {"   ", 0.0f},
      {"12", 12.0f},
      {" 12 ", 12.0f},
      {"1 2", 12.0f},
      {"1 000", 1000.0f},
      {"\t\n12\t\n", 12.0f},
      {"12\r", 12.0f},  // a carriage return is a blank inside a decimal number
      {"\r12", 12.0f},  // not skipped as a leading blank, but the decimal form skips it
      {"+12", 12.0f},
      {"- 5", -5.0f},
      {"-2.5", -2.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-", 0.0f},   // no digits
      {"-0", 0.0f},  // positive zero
      {"-0.000E5", 0.0f},
      {".", 0.0f},
      {"..", 0.0f},  // a second "." before any digit is taken in and the number is empty
      {". . !", 0.0f},
      {"..5", 0.0f, '5'},
      {"1.2.3", 1.2f, '.'},
      {"12abc", 12.0f, 'a'},
      {"1,2", 1.0f, ','},
      {"+ -5", 0.0f, '-'},
      {"12\xff", 12.0f, 0xFF},
      {"12\0"s, 12.0f, 0},
  });
}

TEST(ScanNumber, DecimalExponents) {
  expect_rows({
      {"1.5E1", 15.0f},
      {"1.5e1", 15.0f},
      {"1.5D1", 15.0f},
      {"1.5d1", 15.0f},
      {"1.5 E 1", 15.0f},
      {"1e 0 5", 1e5f},
      {"1E- 2", 0.01f},
      {"1E", 1.0f},
      {"1E+", 1.0f},
      {"1E-", 1.0f},
      {"E5", 0.0f},  // an exponent without a mantissa: no digits, so 0
      {"1E5E", 1e5f, 'E'},
      {"1E5.", 1e5f, '.'},
      {"1E-99999", 0.0f},  // the exponent saturates; the value rounds to zero
      {"0E99999", 0.0f},   // no significant digit: no overflow either
  });
}

TEST(ScanNumber, DecimalConversionIsExact) {
  expect_rows({
      {"0.1", single(0x3DCCCCCD)},
      {"16777217", single(0x4B800000)},
      {"3.4028235E38", single(0x7F7FFFFF)},
      {"1E-40", single(0x000116C2)},
      {"1E-50", single(0x00000000)},
      {"-1E-50", single(0x80000000)},  // a nonzero number keeps its sign when it rounds to zero
      {"0.3", single(0x3E99999A)},
      {"0.30000000000000000004", single(0x3E99999A)},  // only 18 significant digits count
      {"1.000000000000000009", 1.0f},
      {"9999999999999999999", single(0x5F0AC723)},  // digits past the 18th still move the point
      {"0.0000000000000000000000000000000000000000000014", single(0x00000001)},
      {"000000000000000000000000000012.5", 12.5f},
      {"3.40282356E38", single(0x7F7FFFFF)},
  });
}

TEST(ScanNumber, DecimalOverflowIsError6) {
  expect_errors(kOverflowError,
                {"1E39", "-1E39", "3.40282357E38", "1E309", "1E99999", "1E39%",
                 "1234567890123456789012345678901234567890", std::string(300, '9')});
}

TEST(ScanNumber, SuffixesAndTheWholeNumberForm) {
  expect_rows({
      {"12%", 12.0f},
      {"12 %", 12.0f},
      {"32767%", 32767.0f},
      {"-32768%", -32768.0f},
      {"000000000000000000000012%", 12.0f},
      {"32768&", 32768.0f},
      {"2147483647&", single(0x4F000000)},
      {"-2147483648&", single(0xCF000000)},
      {"1.5!", 1.5f},
      {"1.5#", 1.5f},
      {"12 !", 12.0f},
      {"12!!", 12.0f, '!'},
      {"12! x", 12.0f, 'x'},
      {"12!\r", 12.0f, '\r'},  // after the suffix only 32, 9 and 10 are blanks
      {"1E2!", 100.0f},
  });
  expect_errors(kTypeMismatchError, {"1.5%", "32768%", "-32769%", "1E2%", "1.0&", "1E0&", "%", "&%",
                                     "&&", "2147483648&", "-2147483649&", "\r&H1", "..&", "-%"});
}

TEST(ScanNumber, RadixForms) {
  expect_rows({
      {"&H1F", 31.0f},
      {"&h1f", 31.0f},
      {"  &H1F  ", 31.0f},
      {"&O17", 15.0f},
      {"&o17", 15.0f},
      {"&17", 15.0f},
      {"&-5", -5.0f},
      {"&+5", 5.0f},
      {"&H-5", -5.0f},
      {"&", 0.0f},
      {"&H", 0.0f},
      {"&O", 0.0f},
      {"&H7FFF", 32767.0f},
      {"&H8000", -32768.0f},
      {"&HFFFF", -1.0f},
      {"&HFFFF&", 65535.0f},
      {"&H10000", 65536.0f},
      {"&H-8000", -32768.0f},
      {"&H-FFFF", -65535.0f},
      {"&H80000000", single(0xCF000000)},
      {"&HFFFFFFFF", -1.0f},
      {"&H-80000001", single(0x4F000000)},  // wraps to 7FFFFFFFh, rounded to Single
      {"&H1000001", single(0x4B800000)},    // 16777217 ties to even
      {"&HFFFFFF1", single(0x4D7FFFFF)},
      {"&H000000001", 1.0f},  // leading zeros never overflow
      {"&O37777777777", -1.0f},
      {"&HFFFF%", -1.0f},
      {"&H8000%", -32768.0f},
      {"&H-80000000&", single(0xCF000000)},
      {"&H1F!", 31.0f},
      {"&H1F #", 31.0f, '#'},  // no blanks inside a radix number: the suffix must follow at once
      {"&H1G", 1.0f, 'G'},
      {"&H 10", 0.0f, '1'},
      {"& H1", 0.0f, 'H'},
      {"&18", 1.0f, '8'},
      {"&H1\r", 1.0f, '\r'},
      {"&HFFFF&%", 65535.0f, '%'},
      {"&H1.5%", 1.0f, '.'},
  });
  expect_errors(kTypeMismatchError,
                {"&H10000%", "&HFFFFFFFF&", "&H80000000&", "&H-80000001&", "&H&"});
}

TEST(ScanNumber, RadixDigitsBeyond32BitsAreError6) {
  // The digit that no longer fits raises "Overflow" instead of leaving a mix of the digits.
  expect_errors(kOverflowError, {"&H100000000", "&HFFFFFFFFF", "&H-100000000", "&O40000000000",
                                 "&777777777777", "&H123456789&"});
  expect_rows({{"&HFFFFFFFF", -1.0f}, {"&O37777777777", -1.0f}});
}

}  // namespace
}  // namespace console
