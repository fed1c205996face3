// frontends/outputs/atomic_file.cpp
// What the name stands for decides the way: a temporary file beside the regular file (or the
// missing name) the links lead to, flushed, fsynced and renamed over it; or the thing itself,
// opened for writing.
#include "frontends/outputs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <vector>

#include "frontends/outputs/temporary_files.h"

namespace frontends::outputs {
namespace {

// Other writers of the same path (another process, or this one) pick other names.
constexpr int kNameAttempts = 100;
// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name the chain of symbolic links starting at `path` ends on (`path` itself when it is no
// link). Sets errno and returns nothing when the chain is too long or cannot be read.
bool follow_links(const std::string& path, std::string* target) {
  std::string at = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      *target = at;  // a missing name: the file is created there
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      *target = at;
      return true;
    }
    std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) return false;
    const std::string to(link.data(), static_cast<std::size_t>(n));
    if (to.starts_with('/')) {
      at = to;
    } else {
      at = folder_of(at);
      at += to;
    }
  }
  errno = ELOOP;
  return false;
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string* error) {
  discard();
  path_ = path;
  target_.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return abandon(std::strerror(EISDIR), error);
    if (!S_ISREG(st.st_mode)) return open_in_place(error);
  } else if (errno != ENOENT) {
    return abandon(std::strerror(errno), error);
  }
  std::string target;
  if (!follow_links(path, &target)) return abandon(std::strerror(errno), error);
  return open_temporary(target, error);
}

bool AtomicFile::open_temporary(const std::string& target, std::string* error) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate =
        target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    // Noted before it exists: a signal between the creation and the note would leave it.
    temp_slot_ = remember_temporary_file(candidate);
    if (temp_slot_ < 0) return abandon("too many temporary files", error);
    // 0666 lets the umask decide the final permissions, as for any newly created file.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int reason = errno;
      forget_temporary_file(temp_slot_);
      temp_slot_ = -1;
      if (reason == EEXIST) continue;
      return abandon(std::strerror(reason), error);
    }
    temp_path_ = candidate;
    target_ = target;
    return write_through(fd, error);
  }
  return abandon("no free temporary name", error);
}

bool AtomicFile::open_in_place(std::string* error) {
  // No O_CREAT: the name stands for something that exists, and only that is written.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return abandon(std::strerror(errno), error);
  return write_through(fd, error);
}

bool AtomicFile::write_through(int fd, std::string* error) {
  stream_ = fdopen(fd, "wb");
  if (stream_ != nullptr) return true;
  const int reason = errno;
  ::close(fd);
  return abandon(std::strerror(reason), error);
}

bool AtomicFile::commit(std::string* error) {
  assert(stream_ != nullptr);
  int reason = 0;
  if (std::fflush(stream_) != 0) reason = errno;
  // fsync before rename: after a crash the final name holds the old file or the whole new one.
  if (reason == 0 && !target_.empty() && fsync(fileno(stream_)) != 0) reason = errno;
  if (std::fclose(stream_) != 0 && reason == 0) reason = errno;
  stream_ = nullptr;
  if (reason != 0) return abandon(std::strerror(reason), error);
  if (target_.empty()) return true;
  if (std::rename(temp_path_.c_str(), target_.c_str()) != 0) {
    return abandon(std::strerror(errno), error);
  }
  temp_path_.clear();
  forget_temporary_file(temp_slot_);  // only now: until the rename the name must go on a signal
  temp_slot_ = -1;
  return true;
}

bool AtomicFile::abandon(const std::string& why, std::string* error) {
  discard();
  if (error != nullptr) *error = "cannot write " + path_ + ": " + why;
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
  forget_temporary_file(temp_slot_);
  temp_slot_ = -1;
}

}  // namespace frontends::outputs
