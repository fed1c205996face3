// One figure of the drawing program, drawn with a chosen pair of line and circle drawers, for
// comparing drawers image for image in tests and benchmarks.
#ifndef TEST_SUPPORT_FIGURE_RUN_H_
#define TEST_SUPPORT_FIGURE_RUN_H_

#include <cstdint>
#include <optional>

#include "numeric/conversions.h"
#include "numeric/random.h"
#include "runtime/errors.h"
#include "runtime/runtime.h"

namespace test_support {

struct FigureResult {
  long rings = 0;         // ring pairs drawn
  bool overflow = false;  // stopped by error 6 at the first radius above 32767
};

inline std::int16_t figure_coordinate(runtime::Runtime& rt, float range) {
  const double product =
      static_cast<double>(numeric::next_random(rt.random_state)) * static_cast<double>(range);
  return numeric::floor_to_integer(product).value_or(0);
}

inline int figure_colour(runtime::Runtime& rt) {
  const double product = static_cast<double>(numeric::next_random(rt.random_state)) * 15.0;
  return numeric::to_int16(product).value_or(0);
}

// As the main routine draws a figure: reseed from `clock`, two ends and the line's colour, the
// line, then ring pairs of radius 1, 2, ... until the radius equals `size`, at most `max_rings`.
template <typename Line, typename Circle>
FigureResult draw_figure(runtime::Runtime& rt, float size, float clock, Line&& line,
                         Circle&& circle, long max_rings = 1L << 30) {
  numeric::reseed(rt.random_state, static_cast<double>(clock));
  const runtime::ScreenPoint a{figure_coordinate(rt, 583.0F), figure_coordinate(rt, 523.0F)};
  const runtime::ScreenPoint b{figure_coordinate(rt, 583.0F), figure_coordinate(rt, 523.0F)};
  line(rt, a, b, figure_colour(rt));
  FigureResult result;
  runtime::ErrorInterceptor interceptor(rt);
  float radius = 0;
  try {
    do {
      radius = radius + 1.0F;
      circle(rt, a, radius, figure_colour(rt));
      circle(rt, b, radius, figure_colour(rt));
      ++result.rings;
    } while (!numeric::singles_equal(radius, size) && result.rings < max_rings);
  } catch (const runtime::InterceptedError& e) {
    result.overflow = e.number == 6;
  }
  return result;
}

}  // namespace test_support

#endif  // TEST_SUPPORT_FIGURE_RUN_H_
