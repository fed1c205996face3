// The trace's lines go out with one write() each: unbuffered, so an ending by signal loses none.
#include "frontends/outputs/trace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontends::outputs {

TraceFile::~TraceFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool TraceFile::open(const std::string& path) {
  path_ = path;
  // 0666 lets the umask decide the permissions, as for any newly created file.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(errno);
  return fd_ >= 0;
}

void TraceFile::line(std::string_view text) {
  if (fd_ < 0 || !error_.empty()) return;
  std::string bytes(text);
  bytes += '\n';
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
}

void TraceFile::fail(int reason) {
  if (error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(reason);
}

}  // namespace frontends::outputs
