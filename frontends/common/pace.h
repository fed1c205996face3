// The drawing pace of the screens a person watches, when no --speed is given.
#ifndef FRONTENDS_COMMON_PACE_H_
#define FRONTENDS_COMMON_PACE_H_

namespace frontends {

// About what a PC of the program's time managed, so that each figure is seen being drawn: a
// figure of 20 rings, about 3,000 pixels, takes a tenth of a second; one of 200 rings about two
// seconds. The headless screen draws as fast as it can.
inline constexpr long kWatchedPixelsPerSecond = 30'000;

}  // namespace frontends

#endif  // FRONTENDS_COMMON_PACE_H_
