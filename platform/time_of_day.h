// The time of day as the DOS get-time service reports it.
#ifndef PLATFORM_TIME_OF_DAY_H_
#define PLATFORM_TIME_OF_DAY_H_

namespace platform {

struct TimeOfDay {
  int hours = 0;       // 0-23
  int minutes = 0;     // 0-59
  int seconds = 0;     // 0-59
  int hundredths = 0;  // 0-99
};

}  // namespace platform

#endif  // PLATFORM_TIME_OF_DAY_H_
