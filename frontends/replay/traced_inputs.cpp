// Each event's line, written after the inner host or handles have answered.
#include "frontends/replay/traced_inputs.h"

#include "frontends/replay/picture_hash.h"
#include "frontends/replay/trace_lines.h"
#include "platform/machine.h"

namespace frontends::replay {

// Runs the inner host's `call` and, when the user leaves during it, writes the quit line before
// passing the request on. The overrides below that are handed the machine go through here, so a
// request to quit is traced whichever of them it comes from. Other exceptions pass without a line.
template <typename Call>
void TracedHost::noting_quit(platform::Machine& m, Call call) {
  try {
    call();
  } catch (const platform::QuitRequest&) {
    trace_(quit_line(picture_hash(m.display())));
    // Passes on the same exception; without it the program would run on after the user had left.
    throw;
  }
}

void TracedHost::pump_input(platform::Machine& m) {
  noting_quit(m, [&] { inner_.pump_input(m); });
}

void TracedHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  noting_quit(m, [&] { inner_.wait_for_key(m, why); });
}

void TracedHost::before_read(platform::Machine& m) {
  noting_quit(m, [&] { inner_.before_read(m); });
}

void TracedHost::present(platform::Machine& m) {
  noting_quit(m, [&] { inner_.present(m); });
}

void TracedHost::figure_complete(platform::Machine& m) {
  noting_quit(m, [&] { inner_.figure_complete(m); });
}

void TracedHost::before_restore(platform::Machine& m) {
  noting_quit(m, [&] { inner_.before_restore(m); });
}

platform::TimeOfDay TracedHost::time_of_day() {
  // Read once, so that the time traced is the very one the program gets; a second reading could
  // differ.
  const platform::TimeOfDay t = inner_.time_of_day();
  trace_(clock_line(t));
  return t;
}

platform::ReadResult TracedHandles::read_byte() {
  const platform::ReadResult r = inner_.read_byte();
  // Written for an end or a fault too, so that a replay meets it at the same read.
  trace_(input_line(r));
  return r;
}

platform::WriteResult TracedHandles::write(std::span<const std::uint8_t> bytes) {
  const platform::WriteResult r = inner_.write(bytes);
  if (r.status == platform::IoStatus::fault) trace_(kOutputFaultLine);
  return r;
}

}  // namespace frontends::replay
