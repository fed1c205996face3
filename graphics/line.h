// Solid straight lines, both ends included, clipped to the view.
#ifndef GRAPHICS_LINE_H_
#define GRAPHICS_LINE_H_

#include <cstdint>

#include "runtime/runtime.h"

namespace graphics {

// Draws from `first` to `second` in `colour` with `pattern` (the program passes -1: every pixel)
// and shape 0 (a plain line). The last point becomes `second`.
void draw_line(runtime::Runtime& rt, runtime::ScreenPoint first, runtime::ScreenPoint second,
               int colour, int pattern = -1, int shape = 0);

}  // namespace graphics

#endif  // GRAPHICS_LINE_H_
