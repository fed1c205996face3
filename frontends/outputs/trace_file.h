// `--trace FILE`: the event trace written line by line as the run goes, so that it can be read
// while the run lasts and holds every event up to any ending. The file is written in place
// (through a symbolic link, into a device or a FIFO alike); a folder is refused. The first
// failed write is kept for the report, and nothing more is written after it.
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

  // Opens `path`, emptied. On failure returns false with "cannot write PATH: why" in error().
  bool open(const std::string& path);
  bool is_open() const { return fd_ >= 0; }
  // Writes `text` and a line end at once.
  void line(std::string_view text);
  // Why the trace could not be written whole, or an empty text.
  const std::string& error() const { return error_; }

 private:
  void fail(int reason);

  std::string path_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_TRACE_FILE_H_
