// Error order: colour, then sign bit (also -0), then size; the radius rounds ties to even.
#include "graphics/circle_arguments.h"

#include <cmath>

#include "graphics/screen_mode.h"
#include "runtime/errors.h"

namespace graphics {

CircleShape begin_circle(runtime::Runtime& rt, runtime::ScreenPoint centre, float radius,
                         int colour) {
  const runtime::ScreenPoint c = place_point(rt, centre.x, centre.y);
  if (colour < -1) runtime::raise_error(rt, 5);
  if (std::signbit(radius)) runtime::raise_error(rt, 5);
  // nearbyint rounds ties to even in the default rounding mode; NaN fails the comparison.
  const double rounded = std::nearbyint(static_cast<double>(radius));
  if (!(rounded <= 32767.0)) runtime::raise_error(rt, 6);
  set_drawing_colour(rt, colour);
  return CircleShape{c, static_cast<int>(rounded)};
}

}  // namespace graphics
