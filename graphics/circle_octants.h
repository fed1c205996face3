// Where a circle's walk can be resumed and which parts of it can reach the view: the closed
// form of the exact walk's states, the visible state range of each octant, and the cull.
#ifndef GRAPHICS_CIRCLE_OCTANTS_H_
#define GRAPHICS_CIRCLE_OCTANTS_H_

#include <array>

#include "graphics/circle.h"
#include "runtime/runtime.h"

namespace graphics {

// Up to this radius the walk's 16-bit decision value takes the same signs as the exact one,
// so the closed forms below describe the walk.
inline constexpr int kExactRadius = 16556;

// The largest offset a in 0..r for which centre + a or centre - a, formed in 16 bits, lies in
// low..high; -1 when there is none.
int reach(int centre, int low, int high, int r);

// False when no pixel of the circle of radius `r` around `c` can lie in the view, wrapped
// decision value or not. Every state (x, y) of the walk has 0 <= x, y <= r and x + y >= r
// (x grows by one a step, y drops by at most one), so a pixel with offsets a and b needs
// a + b >= r; with a and b bounded by the reach along each axis, a circle whose radius exceeds
// the two reaches together is invisible.
bool may_reach_view(const runtime::View& v, runtime::ScreenPoint c, int r);

// The smallest radius from which on may_reach_view is false around `c` for every radius up to
// kMaxRadius: one more than the two reaches at kMaxRadius together, or 0 when an axis has no
// reach at all. The reach only grows with the radius, so no smaller circle reaches farther.
int first_radius_out_of_reach(const runtime::View& v, runtime::ScreenPoint c);

// The exact walk in closed form, for 1 <= r <= kExactRadius. The states before the last are
// x = 0..last_open_x(r), each with y = walk_y(r, x) = the largest y with y(y - 1) < r^2 - x^2
// and decision value (x + 1)^2 + y^2 - y - r^2. The last state is one step further.
int last_open_x(int r);
int walk_y(int r, int x);
long long decision_value(int r, int x, int y);

// A range of x of the walk's states before the last; empty when first > last.
struct StateRange {
  int first = 0;
  int last = -1;
  int size() const { return last >= first ? last - first + 1 : 0; }
};

// One of the eight mirror images of a state: its offset from the centre is
// (sx * (swap ? y : x), sy * (swap ? x : y)).
struct Octant {
  int sx = 1;
  int sy = 1;
  bool swap = false;
};

// In the order the walk plots them: (y, -x), (-x, -y), (-y, x), (x, y), (x, -y), (-y, -x),
// (-x, y), (y, x).
inline constexpr std::array<Octant, 8> kOctants = {{{1, -1, true},
                                                    {-1, -1, false},
                                                    {-1, 1, true},
                                                    {1, 1, false},
                                                    {1, -1, false},
                                                    {-1, -1, true},
                                                    {-1, 1, false},
                                                    {1, 1, true}}};

// For each octant of kOctants, the states before the last whose image in it lies in the view.
// Each octant moves one way along each axis as x grows, so these form one range. The square
// roots are shared: a view bound on y depends only on the axis and the side it lies on, so four
// pairs serve all eight octants. `last_open` is last_open_x(r). REQUIRES: 1 <= r <= kExactRadius
// and the circle's box c +- r within 16 bits.
std::array<StateRange, 8> visible_states(const runtime::View& v, runtime::ScreenPoint c, int r,
                                         int last_open);

}  // namespace graphics

#endif  // GRAPHICS_CIRCLE_OCTANTS_H_
