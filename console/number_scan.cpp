// TEMPORARY stand-in until the exact scanner lands.
#include "console/number_scan.h"
#include <cstdlib>
#include <string>
namespace console {
NumberScan scan_number(std::span<const std::uint8_t> entry) {
  std::string s(entry.begin(), entry.end());
  char* end = nullptr;
  NumberScan r;
  r.value = std::strtof(s.c_str(), &end);
  while (*end == ' ') ++end;
  r.terminator = *end ? static_cast<unsigned char>(*end) : kEndMark;
  return r;
}
}  // namespace console
