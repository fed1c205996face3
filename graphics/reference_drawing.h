// Line and circle drawing written the plain way, to check the drawing the program uses against:
// a line clipped by its own outcode loop and drawn by the div formula pixel by pixel, a circle
// by the plain midpoint walk with one view test per point. Built into the tests and the
// benchmarks only.
#ifndef GRAPHICS_REFERENCE_DRAWING_H_
#define GRAPHICS_REFERENCE_DRAWING_H_

#include <cstdint>
#include <vector>

#include "runtime/runtime.h"

namespace graphics {

// Every pixel write, in order, as offset | colour << 24 (offset = y * 640 + x).
using PixelLog = std::vector<std::uint32_t>;

// As draw_line, clipped by the plain outcode loop, with pixel m at the div formula of its case;
// `log`, when given, gets the writes.
void reference_draw_line(runtime::Runtime& rt, runtime::ScreenPoint first,
                         runtime::ScreenPoint second, int colour, PixelLog* log = nullptr);
// As draw_circle: the plain midpoint walk, whole, eight points a state, each tested against the
// view unless the circle's box lies inside it.
void reference_draw_circle(runtime::Runtime& rt, runtime::ScreenPoint centre, float radius,
                           int colour, PixelLog* log = nullptr);

}  // namespace graphics

#endif  // GRAPHICS_REFERENCE_DRAWING_H_
