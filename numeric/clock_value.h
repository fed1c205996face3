// The time of day as a Single count of seconds since midnight.
#ifndef NUMERIC_CLOCK_VALUE_H_
#define NUMERIC_CLOCK_VALUE_H_

namespace numeric {

// The Single nearest to the time in seconds, resolved to hundredths: 0.0 to 86399.9921875.
float clock_value(int hours, int minutes, int seconds, int hundredths);

}  // namespace numeric

#endif  // NUMERIC_CLOCK_VALUE_H_
