// frontends/image/atomic_file.cpp
// Temporary file beside the target, flush and fsync, then rename over the target.
#include "frontends/image/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

namespace frontends::image {
namespace {

// Other writers of the same path (another process, or this one) pick other names.
constexpr int kNameAttempts = 100;

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string* error) {
  discard();
  path_ = path;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate =
        path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    // 0666 lets the umask decide the final permissions, as for any newly created file.
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fail(error, std::strerror(errno));
    temp_path_ = candidate;
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
      int saved = errno;
      ::close(fd);
      return fail(error, std::strerror(saved));
    }
    return true;
  }
  return fail(error, "no free temporary name");
}

bool AtomicFile::commit(std::string* error) {
  assert(stream_ != nullptr);
  // fsync before rename: after a crash the final name holds the old file or the whole new one.
  int reason = 0;
  if (std::fflush(stream_) != 0 || fsync(fileno(stream_)) != 0) reason = errno;
  if (std::fclose(stream_) != 0 && reason == 0) reason = errno;
  stream_ = nullptr;
  if (reason != 0) return fail(error, std::strerror(reason));
  if (std::rename(temp_path_.c_str(), path_.c_str()) != 0) return fail(error, std::strerror(errno));
  temp_path_.clear();
  return true;
}

bool AtomicFile::fail(std::string* error, const std::string& reason) {
  discard();
  if (error != nullptr) *error = "cannot write " + path_ + ": " + reason;
  return false;
}

void AtomicFile::discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temp_path_.empty()) {
    std::remove(temp_path_.c_str());
    temp_path_.clear();
  }
}

}  // namespace frontends::image
