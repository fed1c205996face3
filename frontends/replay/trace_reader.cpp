// The file's bytes taken line by line as they come, so that a file that is no trace (a picture,
// /dev/zero) is refused at its first line, and checked whole before the replay begins.
#include "frontends/replay/trace_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "frontends/keyboard/shown_text.h"
#include "frontends/replay/trace_lines.h"

namespace frontends::replay {
namespace {

// A line shown in an error: quoted, escaped, and cut to a length that fits a message.
std::string shown(std::string_view line) {
  constexpr std::size_t kShown = 60;
  // The limit counts bytes before escaping, so the text shown can come out longer than 60. The
  // dots go outside the quotes to tell them from dots in the line itself.
  if (line.size() <= kShown) return keyboard::in_quotes(line);
  return keyboard::in_quotes(line.substr(0, kShown)) + "...";
}

}  // namespace

std::string_view Recording::line(std::size_t i) const {
  const std::size_t start = i == 0 ? 0 : ends_[i - 1] + 1;
  return std::string_view(text_).substr(start, ends_[i] - start);
}

TraceReader::TraceReader(std::string_view name) : name_(keyboard::escape_controls(name)) {}

bool TraceReader::refuse(const std::string& why) {
  // The first error is kept, so a later call cannot replace the reason the file was refused for.
  if (error_.empty()) error_ = why;
  return false;
}

bool TraceReader::feed(std::string_view bytes) {
  if (!error_.empty()) return false;
  std::string& text = recording_.text_;
  // The search can start at the new bytes, since what was held over from earlier calls has no line
  // end in it.
  std::size_t from = text.size();
  text.append(bytes);
  for (std::size_t end = text.find('\n', from); end != std::string::npos;
       end = text.find('\n', from)) {
    // Checked before its end is stored, because size() is then the count of lines before this one:
    // zero picks the first line's check, and not_a_line adds one to get the number it shows.
    if (!check_line(std::string_view(text).substr(line_start_, end - line_start_))) return false;
    recording_.ends_.push_back(end);
    line_start_ = end + 1;
    from = line_start_;
  }
  // Refuses a line before its end has come, so input without line ends cannot make the text grow
  // without limit.
  if (text.size() - line_start_ > kLongestLine)
    return refuse(not_a_line("it goes on past " + std::to_string(kLongestLine) + " bytes"));
  return true;
}

std::string TraceReader::not_a_line(const std::string& what) const {
  return name_ + " line " + std::to_string(recording_.size() + 1) +
         " is not a line of a trace: " + what;
}

bool TraceReader::check_line(std::string_view line) {
  // A line that arrives together with its line end does not meet the check at the end of feed().
  // The same limit and words here keep the answer the same however the bytes are split.
  if (line.size() > kLongestLine)
    return refuse(not_a_line("it goes on past " + std::to_string(kLongestLine) + " bytes"));
  if (recording_.size() == 0) return check_first_line(line);
  return read_line(line) || refuse(not_a_line(shown(line)));
}

// "trace version=N", then the run's description, which is the caller's to read.
bool TraceReader::check_first_line(std::string_view line) {
  const std::string not_trace = name_ + " is not a trace of rings: its first line is " +
                                shown(line) + ", not \"" + std::string(kVersionWords) + "...\"";
  if (line.substr(0, kVersionWords.size()) != kVersionWords) return refuse(not_trace);
  std::string_view rest = line.substr(kVersionWords.size());
  // find_first_not_of gives npos when the rest is digits to its end, and min turns that into the
  // length. "1 adapter=vga" gives 1 and a space follows; "1" with a carriage return after it is
  // refused as no trace.
  const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
  if (digits == 0 || (digits < rest.size() && rest[digits] != ' ')) return refuse(not_trace);
  const std::string_view version = rest.substr(0, digits);
  // Compared as text, so "01" counts as another version.
  if (version == std::to_string(kTraceVersion)) return true;
  return refuse(name_ + " is a trace of version " + shown(version) +
                ", whose lines this rings cannot read (it reads version " +
                std::to_string(kTraceVersion) + ")");
}

std::optional<Recording> TraceReader::finish() {
  if (!error_.empty()) return std::nullopt;
  std::string& text = recording_.text_;
  // Must come before the resize, which drops the unfinished line and would make the two lengths
  // equal.
  recording_.cut_ = line_start_ < text.size();
  text.resize(line_start_);
  if (recording_.size() == 0) {
    refuse(name_ + " is not a trace of rings: " +
           (recording_.cut_ ? "it holds no whole line" : "it is empty"));
    return std::nullopt;
  }
  // The lines are moved out, so the reader is done with after this.
  return std::move(recording_);
}

std::optional<Recording> read_trace_file(const std::string& path, std::string* error) {
  // O_NOCTTY keeps a path that names a terminal from making it the process's controlling terminal.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot read " + keyboard::escape_controls(path) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  TraceReader reader(path);
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal that interrupts the read is no failure, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    // The message is made before the close, which could change errno.
    if (n < 0) {
      *error = "cannot read " + keyboard::escape_controls(path) + ": " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    // A refusal ends the reading at once, so a file without an end is not read on; finish() then
    // gives nothing and the reader's error is passed on.
    if (n == 0 || !reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  ::close(fd);
  std::optional<Recording> recording = reader.finish();
  if (!recording) *error = reader.error();
  return recording;
}

}  // namespace frontends::replay
