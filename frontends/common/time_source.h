// The time of day the program reads: the local time, or a scripted clock (`--clock`).
#ifndef FRONTENDS_COMMON_TIME_SOURCE_H_
#define FRONTENDS_COMMON_TIME_SOURCE_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/time_of_day.h"

namespace frontends {

struct ScriptedClock {
  long start = 0;  // hundredths since midnight
  long step = 0;   // hundredths added at each later reading
};

// Parses HH:MM:SS.cc[+STEP]; on a bad form returns nothing and sets *error.
std::optional<ScriptedClock> parse_clock(std::string_view text, std::string* error);

class TimeSource {
 public:
  explicit TimeSource(std::optional<ScriptedClock> scripted) : scripted_(scripted) {}
  // The scripted clock's next reading (wrapping at midnight), or the local time of day.
  platform::TimeOfDay now();

 private:
  std::optional<ScriptedClock> scripted_;
  std::optional<long> last_;  // hundredths of the last scripted reading
};

}  // namespace frontends

#endif  // FRONTENDS_COMMON_TIME_SOURCE_H_
