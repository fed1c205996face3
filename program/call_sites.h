// The main routine's call sites, as the offsets an error report shows after the main segment:
// each is the fixed offset just past one call of the main routine.
#ifndef PROGRAM_CALL_SITES_H_
#define PROGRAM_CALL_SITES_H_

#include <cstdint>

namespace program {

enum CallSite : std::uint16_t {
  kClearTextScreen = 0x0012,
  kPromptForNumber = 0x0029,
  kSetScreenMode = 0x0036,
  kSecondsSinceMidnight = 0x003D,
  kReseed = 0x0047,
  kX1 = 0x0061,
  kY1 = 0x007B,
  kX2 = 0x0095,
  kY2 = 0x00AF,
  kLineColour = 0x00C9,
  kDrawLine = 0x00E1,
  kRadiusStep = 0x00F4,
  kFirstRingColour = 0x010E,
  kFirstRing = 0x0123,
  kSecondRingColour = 0x013D,
  kSecondRing = 0x0152,
  kRingLoopTest = 0x0164,
  kPollKey = 0x017D,
  kEndProgram = 0x0192,
};

}  // namespace program

#endif  // PROGRAM_CALL_SITES_H_
