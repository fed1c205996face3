// The midpoint walk of a circle outline with its 16-bit decision value, as a sequence of
// states (x, y) from (0, r) to the first one with x >= y.
#ifndef GRAPHICS_MIDPOINT_WALK_H_
#define GRAPHICS_MIDPOINT_WALK_H_

#include <cstdint>

namespace graphics {

// Calls visit(x, y) for every state of the walk of radius `r` (0 to 32767), in order. Every
// addition to the decision value wraps in 16 bits and its sign is tested after wrapping; from
// radius 16557 on that makes the walk leave the exact circle.
template <typename Visit>
void walk_midpoint(int r, Visit&& visit) {
  int x = 0;
  int y = r;
  auto d = static_cast<std::int16_t>(1 - r);
  for (;;) {
    visit(x, y);
    if (x >= y) return;
    if (d >= 0) {
      d = static_cast<std::int16_t>(d - 2 * y + 2);
      --y;
    }
    d = static_cast<std::int16_t>(d + 2 * x + 3);
    ++x;
  }
}

}  // namespace graphics

#endif  // GRAPHICS_MIDPOINT_WALK_H_
