// The trace file through the reader and the first line's description.
#include "app/replay_setup.h"

#include "frontends/keyboard/shown_text.h"

namespace app {
namespace {

// Loads a trace and pairs it with the header parsed from its first line. A path and a block of
// bytes take different ways to a Recording, then both end in with_header, so they share the header
// check and its error text. Failures in reading or in the header leave as BadOption. replay_pace
// stands apart and only works out how fast a replay is drawn.
ReplayFile with_header(frontends::replay::Recording recording, std::string_view name) {
  try {
    // Braces evaluate from left to right, so the header is read before the recording is moved
    // away.
    return {read_header(recording.line(0)), std::move(recording)};
  } catch (const BadOption& bad) {
    throw BadOption{frontends::keyboard::escape_controls(name) + " " + bad.message};
  }
}

}  // namespace

ReplayFile read_replay_file(const std::string& path) {
  std::string error;
  std::optional<frontends::replay::Recording> recording =
      frontends::replay::read_trace_file(path, &error);
  if (!recording) throw BadOption{error};
  return with_header(std::move(*recording), path);
}

ReplayFile replay_file_of(std::string_view bytes, std::string_view name) {
  frontends::replay::TraceReader reader(name);
  reader.feed(bytes);
  std::optional<frontends::replay::Recording> recording = reader.finish();
  if (!recording) throw BadOption{reader.error()};
  return with_header(std::move(*recording), name);
}

frontends::replay::ReplayPace replay_pace(const Speed& speed, bool watched,
                                          frontends::run::ClockSetting::Kind clock) {
  // The second value, following the clock's readings, needs all three conditions: a watched replay
  // with --speed given keeps to that speed, and a scripted clock's readings are not followed.
  return {watched ? speed.watched() : speed.headless(),
          watched && !speed.given && clock != frontends::run::ClockSetting::Kind::scripted};
}

}  // namespace app
