// `--replay TRACE`: the trace read whole and checked before anything runs, with the run its first
// line describes (the machine, the console handles, the kind of clock), and the pace of the
// replay on the screen chosen.
#ifndef APP_REPLAY_SETUP_H_
#define APP_REPLAY_SETUP_H_

#include <string>
#include <string_view>

#include "app/option_values.h"
#include "app/trace_header.h"
#include "frontends/replay/replay_host.h"
#include "frontends/replay/trace_reader.h"

namespace app {

struct ReplayFile {
  TraceHeader header;
  frontends::replay::Recording recording;
};

// Throws BadOption (nothing is run) when the file cannot be read or holds no trace this rings
// reads, with the file's name in the message.
ReplayFile read_replay_file(const std::string& path);
// The same for a trace's bytes, from a file named `name`.
ReplayFile replay_file_of(std::string_view bytes, std::string_view name);

// On a screen someone watches (`watched`), a replay draws at --speed or the watched pace and,
// without --speed, follows a real clock's readings; headless, at --speed or flat out.
frontends::replay::ReplayPace replay_pace(const Speed& speed, bool watched,
                                          frontends::run::ClockSetting::Kind clock);

}  // namespace app

#endif  // APP_REPLAY_SETUP_H_
