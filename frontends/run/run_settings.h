// What a run is set to on any screen: the clock the program reads and the drawing's pace.
#ifndef FRONTENDS_RUN_RUN_SETTINGS_H_
#define FRONTENDS_RUN_RUN_SETTINGS_H_

#include <optional>

#include "frontends/run/time_source.h"

namespace frontends::run {

struct RunSettings {
  ClockSetting clock;                     // local, PC ticks or scripted
  std::optional<long> pixels_per_second;  // nothing: as fast as possible
};

}  // namespace frontends::run

#endif  // FRONTENDS_RUN_RUN_SETTINGS_H_
