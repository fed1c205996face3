// Reads and failed writes as the trace's next line says.
#include "frontends/replay/replay_handles.h"

namespace frontends::replay {

platform::ReadResult ReplayHandles::read_byte() {
  const std::optional<TraceLine>& next = replay_.next();
  if (!next || next->kind != LineKind::input) replay_.lacks("reads its standard input");
  return next->input;
}

// A failure of this process's own output is its note on standard error; the program sees what
// the traced run saw. The trace does not say which byte of a write failed: the first one does.
platform::WriteResult ReplayHandles::write(std::span<const std::uint8_t> bytes) {
  const std::optional<TraceLine>& next = replay_.next();
  if (next && next->kind == LineKind::output_fault) return {platform::IoStatus::fault, 0};
  output_.write(bytes);
  return {platform::IoStatus::ok, bytes.size()};
}

}  // namespace frontends::replay
