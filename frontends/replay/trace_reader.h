// A trace file read for a replay: its lines kept as written, each checked for the form of its
// kind before anything runs, its first line's version checked. A last line without its line end
// (the run was killed in the middle of a write, the disk filled) is left out: the trace ends
// before it. The first line's description of the run is for the caller to read.
#ifndef FRONTENDS_REPLAY_TRACE_READER_H_
#define FRONTENDS_REPLAY_TRACE_READER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontends::replay {

// The whole lines of a trace, the first included.
class Recording {
 public:
  std::size_t size() const { return ends_.size(); }
  // Line `i` (from 0) without its line end.
  std::string_view line(std::size_t i) const;
  // The file's last line had no line end and is left out.
  bool cut() const { return cut_; }

 private:
  friend class TraceReader;
  std::string text_;               // the lines, each with its line end
  std::vector<std::size_t> ends_;  // where each line's line end is
  bool cut_ = false;
};

// No line of a trace is this long: a longer one is no trace's.
inline constexpr std::size_t kLongestLine = 1 << 20;

class TraceReader {
 public:
  // `name` is the file's, for the errors.
  explicit TraceReader(std::string_view name);

  // Takes the file's next bytes; false once the file is known to be no trace of this version
  // (error() says why).
  bool feed(std::string_view bytes);
  // The file has ended: its lines, or nothing when it is no trace of this version (error()).
  std::optional<Recording> finish();
  // One line: what is wrong with the file, its name and control characters escaped.
  const std::string& error() const { return error_; }

 private:
  bool check_line(std::string_view line);
  bool check_first_line(std::string_view line);
  // The error for the line being read: it is no line of a trace, being `what`.
  std::string not_a_line(const std::string& what) const;
  bool refuse(const std::string& why);

  std::string name_;
  Recording recording_;
  std::size_t line_start_ = 0;  // where the line not yet ended begins
  std::string error_;
};

// Reads the file at `path` whole. Nothing, with error() set, when it cannot be read or is no trace.
std::optional<Recording> read_trace_file(const std::string& path, std::string* error);

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_TRACE_READER_H_
