// Circle outlines around a centre, clipped to the view.
#ifndef GRAPHICS_CIRCLE_H_
#define GRAPHICS_CIRCLE_H_

#include "runtime/runtime.h"

namespace graphics {

// The largest radius a circle can have.
inline constexpr int kMaxRadius = 32767;

// Draws the ring of `radius` (rounded to a whole number) around `centre` in `colour`. Raises
// error 5 for a colour below -1 or a radius with its sign bit set, error 6 for a radius that
// rounds above 32767. The last point becomes the centre.
void draw_circle(runtime::Runtime& rt, runtime::ScreenPoint centre, float radius, int colour);

// The smallest radius from which on draw_circle around `centre` puts no pixel on the screen; it
// still checks its arguments, places the point and sets the drawing colour. Above 32767 when
// any radius may draw.
int first_radius_drawing_nothing(const runtime::Runtime& rt, runtime::ScreenPoint centre);

}  // namespace graphics

#endif  // GRAPHICS_CIRCLE_H_
