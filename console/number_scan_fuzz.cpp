// console/number_scan_fuzz.cpp
// libFuzzer target: any byte sequence is a possible answer. The scanner must never crash, and
// its result must be well formed and depend only on the entry.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/number_scan.h"

namespace {

bool same(const console::NumberScan& a, const console::NumberScan& b) {
  return std::bit_cast<std::uint32_t>(a.value) == std::bit_cast<std::uint32_t>(b.value) &&
         a.terminator == b.terminator && a.error == b.error;
}

bool well_formed(const console::NumberScan& r) {
  if (r.error != 0) {
    return (r.error == console::kOverflowError || r.error == console::kTypeMismatchError) &&
           r.terminator == console::kEndMark && std::bit_cast<std::uint32_t>(r.value) == 0;
  }
  return std::isfinite(r.value) && r.terminator >= console::kEndMark && r.terminator <= 255;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> entry(data, size);
  const console::NumberScan first = console::scan_number(entry);
  if (!well_formed(first) || !same(first, console::scan_number(entry))) __builtin_trap();

  // Trailing blanks never change the outcome: they are skipped wherever a number may end.
  std::vector<std::uint8_t> padded(entry.begin(), entry.end());
  padded.push_back(' ');
  if (!same(first, console::scan_number(padded))) __builtin_trap();
  return 0;
}
