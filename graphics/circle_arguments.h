// The checks and conversions every circle goes through before any pixel is chosen.
#ifndef GRAPHICS_CIRCLE_ARGUMENTS_H_
#define GRAPHICS_CIRCLE_ARGUMENTS_H_

#include "runtime/runtime.h"

namespace graphics {

struct CircleShape {
  runtime::ScreenPoint centre;
  int radius = 0;  // 0 to 32767
};

// Places the centre (the last point), then refuses a colour below -1 or a radius with its sign
// bit set (error 5) and a radius rounding above 32767 (error 6), then sets the drawing colour.
CircleShape begin_circle(runtime::Runtime& rt, runtime::ScreenPoint centre, float radius,
                         int colour);

}  // namespace graphics

#endif  // GRAPHICS_CIRCLE_ARGUMENTS_H_
