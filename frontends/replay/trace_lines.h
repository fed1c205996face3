// The lines of a trace as a replay reads them: which kind each one is, what the ones that decide a
// run hold (a key, a clock reading, a byte of redirected input, a failed write, the user leaving),
// and how the lines this room adds are written. The program's own lines (answers, figures,
// reports, the exit) are checked for their form only: a replay compares them as text.
#ifndef FRONTENDS_REPLAY_TRACE_LINES_H_
#define FRONTENDS_REPLAY_TRACE_LINES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keystroke.h"
#include "platform/std_handles.h"
#include "platform/time_of_day.h"

namespace frontends::replay {

// The version of the trace's lines that this build writes and reads; its first line begins
// "trace version=1".
inline constexpr int kTraceVersion = 1;
inline constexpr std::string_view kVersionWords = "trace version=";

enum class LineKind {
  key,           // key char=CC scan=SS: a keystroke the program took
  clock,         // clock time=HH:MM:SS.cc: the time of day the program read
  input,         // input byte=BB, input end, input fault: a read of redirected standard input
  output_fault,  // output fault: a write to redirected standard output failed
  quit,          // quit picture=H: the user left (closed the window) with the display showing H
  figure,        // figure n=...: a figure complete
  program,       // the program's other lines: answers, reports, the exit
  screen,        // a line a screen adds about itself (window waits, the Pause's hold); a replay
                 // passes over it
};

struct TraceLine {
  LineKind kind = LineKind::program;
  platform::Keystroke key;     // key
  platform::TimeOfDay time;    // clock
  platform::ReadResult input;  // input
  std::uint64_t picture = 0;   // quit: the picture's hash
};

// Whether the run's line `text` is one a screen adds about itself: the window's waits, and the
// Pause key's hold, which stops the program where it is for as long as it lasts.
inline bool screen_line(std::string_view text) {
  return text.starts_with("window ") || text == "pause" || text.starts_with("pause ends ");
}

// What `text` is, or nothing when it is no line of a trace (the first line, which describes the
// run, is read by the trace reader's caller).
std::optional<TraceLine> read_line(std::string_view text);

std::string clock_line(platform::TimeOfDay t);
std::string input_line(platform::ReadResult r);
inline constexpr std::string_view kOutputFaultLine = "output fault";
std::string quit_line(std::uint64_t picture);

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_TRACE_LINES_H_
