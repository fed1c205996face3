// frontends/outputs/atomic_file.cpp
// What the name stands for decides the way: an unnamed file (O_TMPFILE) in the folder of the
// regular file (or the missing name) the links lead to, flushed, fsynced, given a temporary
// name and renamed over it; a temporary file under a random name instead where the folder's
// file system makes no unnamed ones; or the thing itself, opened for writing. Everything in the
// folder goes through its descriptor, so a path as long as the system allows has room for the
// temporary name, and names as long as a folder allows stay legal.
#include "frontends/outputs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

#include "frontends/outputs/output_names.h"
#include "frontends/outputs/temporary_files.h"

namespace frontends::outputs {
namespace {

// Other writers of the same folder (another process, or this one) pick other names.
constexpr int kNameAttempts = 100;
// 0666 lets the umask decide a new file's permissions, as for any newly created file.
constexpr mode_t kNewFileMode = 0666;

bool no_unnamed_files(int reason) {
  return reason == EOPNOTSUPP || reason == EISDIR || reason == EINVAL;
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string* error) {
  discard();
  path_ = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return abandon(std::strerror(EISDIR), error);
    if (!S_ISREG(st.st_mode)) return open_in_place(error);
  } else if (errno != ENOENT) {
    return abandon(std::strerror(errno), error);
  }
  std::string target;
  if (!follow_links(path, &target)) return abandon(std::strerror(errno), error);
  return open_beside(target, error);
}

bool AtomicFile::open_beside(const std::string& target, std::string* error) {
  const std::string folder = folder_of(target);
  folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return abandon(std::strerror(errno), error);
  name_ = name_of(target);
  const int fd = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (fd >= 0) {
    unnamed_ = true;
    return write_through(fd, error);
  }
  if (no_unnamed_files(errno)) return open_named(error);
  return abandon(std::strerror(errno), error);
}

bool AtomicFile::open_named(std::string* error) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = temporary_name(folder_, name_);
    // Noted before it exists: a signal between the creation and the note would leave it.
    temporary_slot_ = remember_temporary_file(folder_, candidate);
    if (temporary_slot_ < 0) return abandon("too many temporary files", error);
    const int fd =
        ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) {
      temporary_ = candidate;
      return write_through(fd, error);
    }
    const int reason = errno;
    forget_temporary_file(temporary_slot_);
    temporary_slot_ = -1;
    if (reason != EEXIST) return abandon(std::strerror(reason), error);
  }
  return abandon("no free temporary name", error);
}

bool AtomicFile::open_in_place(std::string* error) {
  // No O_CREAT: the name stands for something that exists, and only that is written.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return abandon(std::strerror(errno), error);
  if (::isatty(fd) != 0) {
    ::close(fd);
    return abandon("it is a terminal", error);
  }
  return write_through(fd, error);
}

bool AtomicFile::write_through(int fd, std::string* error) {
  stream_ = fdopen(fd, "wb");
  if (stream_ != nullptr) return true;
  const int reason = errno;
  ::close(fd);
  return abandon(std::strerror(reason), error);
}

void AtomicFile::take_old_mode() const {
  struct stat old {};
  if (::fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode))
    return;
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits. Only root
  // gives a file away; anyone else keeps what the system lets them keep.
  [[maybe_unused]] const int kept = ::fchown(fileno(stream_), old.st_uid, old.st_gid);
  ::fchmod(fileno(stream_), old.st_mode & 07777);
}

std::string AtomicFile::link_unnamed() {
  const std::string fd_path = "/proc/self/fd/" + std::to_string(fileno(stream_));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = temporary_name(folder_, name_);
    temporary_slot_ = remember_temporary_file(folder_, candidate);
    if (temporary_slot_ < 0) return "too many temporary files";
    // Through /proc as anyone may; without /proc, by the descriptor, as root may.
    if (::linkat(AT_FDCWD, fd_path.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT &&
         ::linkat(fileno(stream_), "", folder_, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
      temporary_ = candidate;
      unnamed_ = false;
      return {};
    }
    const int reason = errno;
    forget_temporary_file(temporary_slot_);
    temporary_slot_ = -1;
    if (reason != EEXIST) return std::strerror(reason);
  }
  return "no free temporary name";
}

bool AtomicFile::commit(std::string* error) {
  assert(stream_ != nullptr);
  const bool in_place = folder_ < 0;
  std::string why;
  if (std::fflush(stream_) != 0) why = std::strerror(errno);
  // fsync before rename: after a crash the final name holds the old file or the whole new one.
  if (why.empty() && !in_place && fsync(fileno(stream_)) != 0) why = std::strerror(errno);
  if (why.empty() && !in_place) take_old_mode();
  if (why.empty() && unnamed_) why = link_unnamed();
  if (std::fclose(stream_) != 0 && why.empty()) why = std::strerror(errno);
  stream_ = nullptr;
  if (!why.empty()) return abandon(why, error);
  if (in_place) return true;
  if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
    return abandon(std::strerror(errno), error);
  }
  temporary_.clear();
  forget_temporary_file(
      temporary_slot_);  // only now: until the rename the name must go on a signal
  temporary_slot_ = -1;
  discard();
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
  if (!temporary_.empty()) {
    ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
  }
  forget_temporary_file(temporary_slot_);
  temporary_slot_ = -1;
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
  unnamed_ = false;
}

}  // namespace frontends::outputs
