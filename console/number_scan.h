// console/number_scan.h
// The scanner and converter of an answer entry: the decimal and radix number forms, the
// suffixes and the terminator. Pure and total: every byte sequence gives a result.
#ifndef CONSOLE_NUMBER_SCAN_H_
#define CONSOLE_NUMBER_SCAN_H_

#include <cstdint>
#include <span>

namespace console {

// Stands for the end of the entry, which ends a number like any byte that cannot continue it.
inline constexpr int kEndMark = -1;

// The run-time errors a conversion can raise.
inline constexpr int kOverflowError = 6;
inline constexpr int kTypeMismatchError = 13;

struct NumberScan {
  float value = 0;            // meaningful when error == 0
  int terminator = kEndMark;  // first byte after number, suffix and blanks (0..255), or kEndMark
  int error = 0;              // 0, or the run-time error number the conversion raises: 6 or 13
};

// Reads one number from the start of `entry`. The entry is acceptable as one number exactly
// when error == 0 and terminator == kEndMark. When error != 0, value and terminator keep their
// defaults.
NumberScan scan_number(std::span<const std::uint8_t> entry);

}  // namespace console

#endif  // CONSOLE_NUMBER_SCAN_H_
