// For tests, preloaded into rings (LD_PRELOAD): every folder behaves as on a file system that
// makes no unnamed files (vfat, some network ones), where open(2) with O_TMPFILE fails with
// EOPNOTSUPP, so that the outputs' other way, a temporary file under a random name, is the one
// taken. Every other open goes through.
// The kernel's flags, not <fcntl.h>: its declarations of these functions would be a second one.
#include <dlfcn.h>
#include <linux/fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

int open_at(const char* real_name, int folder, const char* path, int flags, va_list rest) {
  // The mode comes only with the flags that create a file.
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  const int mode = creates ? va_arg(rest, int) : 0;
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const auto real = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, real_name));
  return real(folder, path, flags, mode);
}

}  // namespace

extern "C" int openat(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = open_at("openat", folder, path, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int openat64(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = open_at("openat64", folder, path, flags, rest);
  va_end(rest);
  return fd;
}
