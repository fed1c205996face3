// A run again from its trace: each line the run gives is the trace's next line, or the replay
// stops there with one line that names the trace's line, what it holds and what the run gave.
// The lines a screen adds about itself are passed over on both sides, so a run traced on one
// screen replays on any other. Which line comes next is what the replay's host and handles go
// by: the key to type, the clock reading to give, the byte of input to read.
#ifndef FRONTENDS_REPLAY_REPLAY_H_
#define FRONTENDS_REPLAY_REPLAY_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/replay/trace_lines.h"
#include "frontends/replay/trace_reader.h"

namespace frontends::replay {

// The exit status of a replay whose run gives a line that differs from the trace's (or ends, or
// waits for a key, where the trace goes on).
inline constexpr int kDiffersStatus = 4;
// The exit status of a replay whose trace ends before the run does: the run was replayed to the
// trace's end.
inline constexpr int kTraceEndedStatus = 5;

class Replay {
 public:
  // `name` is the trace file's, for the messages.
  Replay(Recording recording, std::string_view name);

  // The next line the run is to give, or nothing once the trace has no more.
  const std::optional<TraceLine>& next() const { return next_line_; }
  // Where next() is: it grows with each line the run gives.
  std::size_t position() const { return next_; }
  // The last line the run gave, keys aside, was a figure's: a key now is one that the key poll
  // takes between two figures.
  bool between_figures() const { return between_figures_; }

  // A line the run gave. Throws platform::HostStop when it is not the trace's next line
  // (kDiffersStatus), or when the trace has ended (kTraceEndedStatus).
  void take(std::string_view line);
  // The run has ended; throws platform::HostStop (kDiffersStatus) when the trace goes on.
  void run_ended() const;
  // The run wants what the trace does not give next (`what`: "waits for a key", "reads the
  // clock", ...): throws platform::HostStop.
  [[noreturn]] void lacks(std::string_view what) const;
  // The user stopped the replay (a key, the window closed): throws platform::HostStop, status 0.
  [[noreturn]] void stopped_by_user() const;

 private:
  // Moves next_ past the screens' lines and reads the line there.
  void skip_screen_lines();
  // "NAME line L holds "..."".
  std::string holds() const;
  // "NAME ends after line L".
  std::string ends() const;

  Recording recording_;
  std::string name_;
  std::size_t next_ = 0;
  std::optional<TraceLine> next_line_;
  bool between_figures_ = false;
};

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_REPLAY_H_
