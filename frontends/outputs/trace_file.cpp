// The trace's lines go out with one write() each: unbuffered, so an ending by signal loses none.
#include "frontends/outputs/trace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frontends/outputs/output_names.h"

namespace frontends::outputs {

// A name still in made_ means start() never ran, so the file created for this trace is removed
// again; a file that was already there is never in made_ and stays.
TraceFile::~TraceFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!made_.empty()) ::unlink(made_.c_str());
}

bool TraceFile::open(const std::string& path) {
  path_ = path;
  fd_ = open_or_make(path);
  if (fd_ < 0) {
    fail(std::strerror(errno));
    return false;
  }
  return lock();
}

// The first open has no O_CREAT, so made_ is set only for a file created here. O_EXCL does not
// follow a symbolic link in the last part of the path, hence the creation at the resolved target.
int TraceFile::open_or_make(const std::string& path) {
  constexpr int kWrite = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  const int fd = ::open(path.c_str(), kWrite);
  std::string target;
  if (fd >= 0 || errno != ENOENT || !follow_links(path, &target)) return fd;
  // 0666 lets the umask decide the permissions, as for any newly created file.
  const int made = ::open(target.c_str(), kWrite | O_CREAT | O_EXCL, 0666);
  if (made >= 0) made_ = target;
  return made;
}

// Only a regular file is locked; others pass as they are. LOCK_NB gives the answer at once instead
// of waiting, and the lock goes when the descriptor is closed.
bool TraceFile::lock() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return true;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
  fail(errno == EWOULDBLOCK ? "in use by another run" : std::strerror(errno));
  ::close(fd_);
  fd_ = -1;
  return false;
}

void TraceFile::start() {
  // From here on the destructor leaves the file in place.
  made_.clear();
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0)
    fail(std::strerror(errno));
}

void TraceFile::line(std::string_view text) {
  if (fd_ < 0 || !error_.empty()) return;
  std::string bytes(text);
  bytes += '\n';
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno and would loop forever, so it counts as EIO.
    if (n <= 0) return fail(std::strerror(n < 0 ? errno : EIO));
    done += static_cast<std::size_t>(n);
  }
}

void TraceFile::fail(const std::string& why) {
  if (error_.empty()) error_ = "cannot write " + path_ + ": " + why;
}

}  // namespace frontends::outputs
