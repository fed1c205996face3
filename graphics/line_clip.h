// Cutting a segment to the view by outcodes, with exact rounded moves of the outside end.
#ifndef GRAPHICS_LINE_CLIP_H_
#define GRAPHICS_LINE_CLIP_H_

#include "runtime/runtime.h"

namespace graphics {

// A segment end in screen coordinates, widened so that differences of 16-bit values fit.
struct LineEnd {
  int x = 0;
  int y = 0;
  friend bool operator==(const LineEnd&, const LineEnd&) = default;
};

// Moves `p` and `q` onto the view along their line; false when no part of the segment lies in
// it. Raises error 6 when a move would need a division whose quotient cannot be formed (only
// for ends far outside the screen).
bool clip_line(runtime::Runtime& rt, LineEnd& p, LineEnd& q);

}  // namespace graphics

#endif  // GRAPHICS_LINE_CLIP_H_
