// Error order: colour, then sign bit (also -0), then size; the radius rounds ties to even.
#include "graphics/circle_arguments.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "graphics/screen_mode.h"
#include "numeric/conversions.h"
#include "runtime/errors.h"

namespace graphics {

CircleShape begin_circle(runtime::Runtime& rt, runtime::ScreenPoint centre, float radius,
                         int colour) {
  const runtime::ScreenPoint c = place_point(rt, centre.x, centre.y);
  if (colour < -1) runtime::raise_error(rt, 5);
  if (std::signbit(radius)) runtime::raise_error(rt, 5);
  // Rounded to nearest, ties to even; NaN and anything rounding above 32767 are out of range.
  const std::optional<std::int16_t> rounded = numeric::to_int16(static_cast<double>(radius));
  if (!rounded) runtime::raise_error(rt, 6);
  set_drawing_colour(rt, colour);
  return CircleShape{c, *rounded};
}

}  // namespace graphics
