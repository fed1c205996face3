// Fuzzes the reading of a --replay file: any bytes, taken in two reads split where the first byte
// says, read as they do in one; they are refused with one line that shows no control byte raw,
// or read into a trace whose first line is written again as it was and whose every other line
// is of a known kind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/option_values.h"
#include "app/replay_setup.h"
#include "app/trace_header.h"
#include "frontends/replay/trace_lines.h"
#include "frontends/replay/trace_reader.h"

namespace {

void check_message(const std::string& message) {
  if (message.empty()) __builtin_trap();
  for (char c : message) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) __builtin_trap();
  }
}

// The file's bytes in two reads: the trace, or why it is none.
std::optional<frontends::replay::Recording> in_two_reads(std::string_view bytes, std::size_t split,
                                                         std::string* error) {
  frontends::replay::TraceReader reader("fuzz\x1B.trace");
  reader.feed(bytes.substr(0, split));
  reader.feed(bytes.substr(split));
  std::optional<frontends::replay::Recording> recording = reader.finish();
  *error = reader.error();
  return recording;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  const std::optional<frontends::replay::Recording> recording =
      in_two_reads(bytes, std::min<std::size_t>(data[0], bytes.size()), &error);
  std::string whole_error;
  if (in_two_reads(bytes, bytes.size(), &whole_error).has_value() != recording.has_value() ||
      whole_error != error) {
    __builtin_trap();
  }
  try {
    const app::ReplayFile file = app::replay_file_of(bytes, "fuzz\x1B.trace");
    if (!recording || app::header_line(file.header) != file.recording.line(0)) __builtin_trap();
    for (std::size_t i = 1; i < file.recording.size(); ++i) {
      if (!frontends::replay::read_line(file.recording.line(i))) __builtin_trap();
    }
  } catch (const app::BadOption& bad) {
    check_message(bad.message);
  }
  return 0;
}
