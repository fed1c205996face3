// The process's standard input and output as DOS handles 0 and 1.
#ifndef PLATFORM_STD_HANDLES_H_
#define PLATFORM_STD_HANDLES_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

enum class IoStatus { ok, end, fault };

struct ReadResult {
  IoStatus status = IoStatus::end;
  std::uint8_t byte = 0;
};

// What a write did: `written` bytes went out; on a fault the byte after them is the one that
// could not be written, and nothing after it was tried.
struct WriteResult {
  IoStatus status = IoStatus::ok;
  std::size_t written = 0;
};

class StdHandles {
 public:
  virtual ~StdHandles() = default;
  // True when the handle (0 or 1) is the console rather than a file, pipe or other device.
  virtual bool is_console(int handle) const = 0;
  // Reads one byte of standard input, waiting for it.
  virtual ReadResult read_byte() = 0;
  // Writes `bytes` to standard output, in order, up to the first that cannot be written.
  virtual WriteResult write(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace platform

#endif  // PLATFORM_STD_HANDLES_H_
