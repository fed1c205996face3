// TEMPORARY stand-in until the exact scanner lands.
#ifndef CONSOLE_NUMBER_SCAN_H_
#define CONSOLE_NUMBER_SCAN_H_
#include <cstdint>
#include <span>
namespace console {
inline constexpr int kEndMark = -1;
struct NumberScan {
  float value = 0;
  int terminator = kEndMark;
  int error = 0;
};
NumberScan scan_number(std::span<const std::uint8_t> entry);
}  // namespace console
#endif  // CONSOLE_NUMBER_SCAN_H_
