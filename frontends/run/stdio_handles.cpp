// Reads and writes on file descriptors 0 and 1, retried when a signal interrupts them.
#include "frontends/run/stdio_handles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontends::run {

platform::ReadResult StdioHandles::read_byte() {
  std::uint8_t b = 0;
  ssize_t n = 0;
  do {
    n = ::read(0, &b, 1);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    if (failure_.empty()) failure_ = std::string("standard input: ") + std::strerror(errno);
    return {platform::IoStatus::fault, 0};
  }
  if (n == 0) return {platform::IoStatus::end, 0};
  const bool lone_lf = b == '\n' && !after_cr_;
  // Remembers the byte as read, not as returned: LF LF gives two CRs, while CR LF comes through
  // unchanged.
  after_cr_ = b == '\r';
  return {platform::IoStatus::ok, lone_lf ? std::uint8_t{'\r'} : b};
}

platform::WriteResult StdioHandles::write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes with some still left counts as a fault, or the loop could go round for
    // ever. It sets no errno, hence EIO.
    if (n <= 0) {
      if (failure_.empty()) {
        failure_ = std::string("standard output: ") + std::strerror(n < 0 ? errno : EIO);
      }
      // The count tells the caller how many bytes went out before the fault, since earlier rounds
      // may have written part of the span.
      return {platform::IoStatus::fault, done};
    }
    done += static_cast<std::size_t>(n);
  }
  return {platform::IoStatus::ok, done};
}

}  // namespace frontends::run
