// frontends/outputs/atomic_file.h
// A named output file. A regular file, or a name where nothing stands yet, is written under a
// temporary name beside it and renamed into place only when complete, so a failed or
// interrupted write never leaves a partial file under the final name; a symbolic link is
// followed, and its target replaced while the link stays a link. Anything else that is not a
// folder (a device, a FIFO, a descriptor such as /dev/stdout) is written into directly: it is
// never renamed over. A folder is refused.
#ifndef FRONTENDS_OUTPUTS_ATOMIC_FILE_H_
#define FRONTENDS_OUTPUTS_ATOMIC_FILE_H_

#include <cstdio>
#include <string>

namespace frontends::outputs {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~AtomicFile();

  // Opens `path` for writing as above. On failure returns false with "cannot write PATH: why".
  bool open(const std::string& path, std::string* error);
  // The stream to write to; owned by this object. REQUIRES: open() succeeded, no commit() yet.
  std::FILE* stream() const { return stream_; }
  // Writes out what is buffered; a regular file is then flushed to disk and renamed to its
  // final name. On failure returns false with "cannot write PATH: why".
  bool commit(std::string* error);
  // Gives the file up (a temporary one is removed); returns false with "cannot write PATH: why".
  bool abandon(const std::string& why, std::string* error);

 private:
  bool open_temporary(const std::string& target, std::string* error);
  bool open_in_place(std::string* error);
  // Writes through `fd` from now on; on failure closes it and gives the file up.
  bool write_through(int fd, std::string* error);
  void discard();

  std::string path_;       // as named, for messages
  std::string target_;     // the file renamed over; empty when written in place
  std::string temp_path_;  // empty once renamed or removed
  int temp_slot_ = -1;     // in the table of temporary files
  std::FILE* stream_ = nullptr;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_ATOMIC_FILE_H_
