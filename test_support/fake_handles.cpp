// The string-backed standard handles.
#include "test_support/fake_handles.h"

namespace test_support {

// Reads step an index through `input` and leave the string as it is; writes append to `output`,
// whose length serves as the offset for the one-time fault.
platform::ReadResult FakeHandles::read_byte() {
  if (fail_reads) return {platform::IoStatus::fault, 0};
  if (next_ >= input.size()) return {platform::IoStatus::end, 0};
  return {platform::IoStatus::ok, static_cast<std::uint8_t>(input[next_++])};
}

platform::WriteResult FakeHandles::write(std::span<const std::uint8_t> bytes) {
  ++writes;
  if (fail_writes) return {platform::IoStatus::fault, 0};
  // With 3 bytes in `output`, a fault at 5 and 4 to write, 5 - 3 = 2 is below 4, so 2 go out.
  if (passing_fault_at >= output.size() && passing_fault_at - output.size() < bytes.size()) {
    const std::size_t written = passing_fault_at - output.size();
    output.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(written));
    passing_fault_at = std::string::npos;
    return {platform::IoStatus::fault, written};
  }
  output.append(bytes.begin(), bytes.end());
  return {platform::IoStatus::ok, bytes.size()};
}

}  // namespace test_support
