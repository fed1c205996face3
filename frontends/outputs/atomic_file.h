// frontends/outputs/atomic_file.h
// A named output file. A regular file, or a name where nothing stands yet, is written as an
// unnamed file in its folder (or, where the file system has none, under a temporary name beside
// it) and put in place only when complete, so a failed or interrupted write never leaves a
// partial file under the final name, and nothing at all is seen before; the file replaced gives
// the new one its permissions and, where the system lets it, its owner. A symbolic link is
// followed, and its target replaced while the link stays a link. Anything else that is not a
// folder or a terminal (a device, a FIFO, a descriptor such as /dev/fd/3) is written into
// directly: it is never renamed over. A folder and a terminal are refused.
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
  // Gives the file up unless commit() succeeded.
  ~AtomicFile();

  // Opens `path` for writing as above. On failure returns false with "cannot write PATH: why".
  bool open(const std::string& path, std::string* error);
  bool is_open() const { return stream_ != nullptr; }
  // The stream to write to; owned by this object. REQUIRES: open() succeeded, no commit() yet.
  std::FILE* stream() const { return stream_; }
  // Writes out what is buffered; a regular file is then flushed to disk and put in place under
  // its final name. On failure returns false with "cannot write PATH: why".
  bool commit(std::string* error);
  // Gives the file up (nothing of it is left); returns false with "cannot write PATH: why".
  bool abandon(const std::string& why, std::string* error);

 private:
  bool open_beside(const std::string& target, std::string* error);
  bool open_named(std::string* error);
  bool open_in_place(std::string* error);
  // Writes through `fd` from now on; on failure closes it and gives the file up.
  bool write_through(int fd, std::string* error);
  // The file replaced gives the new one its owner and permissions.
  void take_old_mode() const;
  // Gives the unnamed file a temporary name, ready for the rename; why it could not, or "".
  std::string link_unnamed();
  void discard();

  std::string path_;         // as named, for messages
  int folder_ = -1;          // the target's folder; -1 when written in place
  std::string name_;         // the target's name in it
  bool unnamed_ = false;     // the file has no name yet
  std::string temporary_;    // its temporary name; empty once renamed or removed, or unnamed
  int temporary_slot_ = -1;  // in the table of temporary files
  std::FILE* stream_ = nullptr;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_ATOMIC_FILE_H_
