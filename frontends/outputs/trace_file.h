// `--trace FILE`: the event trace written line by line as the run goes, so that it can be read
// while the run lasts and holds every event up to any ending. The file is written in place
// (through a symbolic link, into a device or a FIFO alike); a folder is refused. It is opened
// before the run, and emptied only when the run starts: a run that never starts leaves it as it
// was (a file made for it is removed). A regular file is locked for the run: a second run
// given the same trace is refused ("in use") rather than writing over the first one's lines.
// The first failed write is kept for the report, and nothing more is written after it.
#ifndef FRONTENDS_OUTPUTS_TRACE_FILE_H_
#define FRONTENDS_OUTPUTS_TRACE_FILE_H_

#include <string>
#include <string_view>

namespace frontends::outputs {

class TraceFile {
 public:
  TraceFile() = default;
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Opens `path`, as it is. On failure returns false with "cannot write PATH: why" in error().
  bool open(const std::string& path);
  bool is_open() const { return fd_ >= 0; }
  // The run starts: the file is emptied.
  void start();
  // Writes `text` and a line end at once.
  void line(std::string_view text);
  // Why the trace could not be written whole, or an empty text.
  const std::string& error() const { return error_; }

 private:
  // Opens what stands under `path`, or makes the file its links lead to.
  int open_or_make(const std::string& path);
  bool lock();
  void fail(const std::string& why);

  std::string path_;
  int fd_ = -1;
  std::string made_;  // the file made for the trace, until the run starts
  std::string error_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_TRACE_FILE_H_
