// Seconds since midnight from hours, minutes, seconds and hundredths.
#include "numeric/clock_value.h"

namespace numeric {

float clock_value(int hours, int minutes, int seconds, int hundredths) {
  const int n = ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
  // n / 100 in double, then rounded once to Single, gives the Single nearest to the exact
  // quotient for every n of a day.
  return static_cast<float>(n / 100.0);
}

}  // namespace numeric
