// The string-backed standard handles.
#include "test_support/fake_handles.h"

namespace test_support {

platform::ReadResult FakeHandles::read_byte() {
  if (fail_reads) return {platform::IoStatus::fault, 0};
  if (next_ >= input.size()) return {platform::IoStatus::end, 0};
  return {platform::IoStatus::ok, static_cast<std::uint8_t>(input[next_++])};
}

platform::IoStatus FakeHandles::write(std::span<const std::uint8_t> bytes) {
  ++writes;
  if (fail_writes) return platform::IoStatus::fault;
  output.append(bytes.begin(), bytes.end());
  return platform::IoStatus::ok;
}

}  // namespace test_support
