// frontends/image/atomic_file.h
// A file written under a temporary name beside its final one and renamed into place only when
// complete, so a failed or interrupted write never leaves a partial file under the final name.
#ifndef FRONTENDS_IMAGE_ATOMIC_FILE_H_
#define FRONTENDS_IMAGE_ATOMIC_FILE_H_

#include <cstdio>
#include <string>

namespace frontends::image {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~AtomicFile();

  // Creates the temporary file for `path`. On failure returns false with "cannot write PATH: why".
  bool open(const std::string& path, std::string* error);
  // The stream to write to; owned by this object. REQUIRES: open() succeeded, no commit() yet.
  std::FILE* stream() const { return stream_; }
  // Flushes the data to disk and renames the file to its final name, replacing any file there.
  bool commit(std::string* error);

 private:
  bool fail(std::string* error, const std::string& reason);
  void discard();

  std::string path_;
  std::string temp_path_;  // empty once renamed or removed
  std::FILE* stream_ = nullptr;
};

}  // namespace frontends::image

#endif  // FRONTENDS_IMAGE_ATOMIC_FILE_H_
