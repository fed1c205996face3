// For tests and benchmarks: the program's drawers and the step-by-step ones as plain functions of
// the same shape (the program's arguments: a solid, plain line), so either can be passed where a
// drawer is wanted.
#ifndef TEST_SUPPORT_DRAWERS_H_
#define TEST_SUPPORT_DRAWERS_H_

#include "graphics/circle.h"
#include "graphics/line.h"
#include "graphics/reference_drawing.h"

namespace test_support {

using LineFn = void (*)(runtime::Runtime&, runtime::ScreenPoint, runtime::ScreenPoint, int);
using CircleFn = void (*)(runtime::Runtime&, runtime::ScreenPoint, float, int);

inline void fast_line(runtime::Runtime& rt, runtime::ScreenPoint a, runtime::ScreenPoint b, int c) {
  graphics::draw_line(rt, a, b, c);
}
inline void reference_line(runtime::Runtime& rt, runtime::ScreenPoint a, runtime::ScreenPoint b,
                           int c) {
  graphics::reference_draw_line(rt, a, b, c);
}
inline void fast_circle(runtime::Runtime& rt, runtime::ScreenPoint c, float r, int colour) {
  graphics::draw_circle(rt, c, r, colour);
}
inline void reference_circle(runtime::Runtime& rt, runtime::ScreenPoint c, float r, int colour) {
  graphics::reference_draw_circle(rt, c, r, colour);
}

// Both drawers of a kind, by name, for tests that check the two give the same pixels.
template <typename Fn>
struct NamedDrawer {
  const char* name;
  Fn draw;
};
inline constexpr NamedDrawer<LineFn> kLineDrawers[] = {{"fast", fast_line},
                                                       {"reference", reference_line}};
inline constexpr NamedDrawer<CircleFn> kCircleDrawers[] = {{"fast", fast_circle},
                                                           {"reference", reference_circle}};

}  // namespace test_support

#endif  // TEST_SUPPORT_DRAWERS_H_
