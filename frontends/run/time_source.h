// The time of day the program reads: the local time, the local time in whole ticks of a PC's
// timer (`--clock pc`), or a scripted clock (`--clock HH:MM:SS.cc[+STEP]`).
#ifndef FRONTENDS_RUN_TIME_SOURCE_H_
#define FRONTENDS_RUN_TIME_SOURCE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time_of_day.h"

namespace frontends::run {

struct ScriptedClock {
  long start = 0;  // hundredths since midnight
  long step = 0;   // hundredths added at each later reading
};

struct ClockSetting {
  enum class Kind { local, pc_ticks, scripted };
  Kind kind = Kind::local;
  ScriptedClock script;  // for Kind::scripted
};

// The time of day `h` hundredths after midnight. REQUIRES: 0 <= h < a day.
platform::TimeOfDay from_hundredths(long h);

// Parses `pc` or HH:MM:SS.cc[+STEP]; on a bad form returns nothing and sets *error.
std::optional<ClockSetting> parse_clock(std::string_view text, std::string* error);

// The time of day a PC reported `microseconds` after midnight: its timer ticks 1193180 / 65536
// times a second and counts 1573040 ticks a day; the time of the last whole tick is rounded down
// to a hundredth. REQUIRES: 0 <= microseconds < a day.
platform::TimeOfDay pc_tick_time(std::int64_t microseconds);

class TimeSource {
 public:
  explicit TimeSource(ClockSetting setting) : setting_(setting) {}
  // The scripted clock's next reading (wrapping at midnight), or the local time of day.
  platform::TimeOfDay now();

 private:
  ClockSetting setting_;
  std::optional<long> last_;  // hundredths of the last scripted reading
};

}  // namespace frontends::run

#endif  // FRONTENDS_RUN_TIME_SOURCE_H_
