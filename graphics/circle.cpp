// The midpoint walk with its 16-bit decision value, plotting eight points per step.
#include "graphics/circle.h"

#include <cmath>

#include "graphics/screen_mode.h"
#include "runtime/errors.h"

namespace graphics {
namespace {

using runtime::ScreenPoint;

void plot_eight(runtime::Runtime& rt, ScreenPoint c, int x, int y, bool test) {
  const int offsets[8][2] = {{y, -x}, {-x, -y}, {-y, x}, {x, y}, {x, -y}, {-y, -x}, {-x, y}, {y, x}};
  for (const auto& o : offsets) {
    const ScreenPoint p{static_cast<std::int16_t>(c.x + o[0]), static_cast<std::int16_t>(c.y + o[1])};
    if (!test || point_in_view(rt.graphics, p)) plot_pixel(rt, p);
  }
}

bool wholly_in_view(const runtime::View& v, ScreenPoint c, int r) {
  auto sign_ok = [](int difference) { return static_cast<std::int16_t>(difference) >= 0; };
  return sign_ok(v.right - (c.x + r)) && sign_ok((c.x - r) - v.left) &&
         sign_ok(v.bottom - (c.y + r)) && sign_ok((c.y - r) - v.top);
}

}  // namespace

void draw_circle(runtime::Runtime& rt, ScreenPoint centre, float radius, int colour) {
  const ScreenPoint c = place_point(rt, centre.x, centre.y);
  if (colour < -1) runtime::raise_error(rt, 5);
  if (std::signbit(radius)) runtime::raise_error(rt, 5);
  const double rounded = std::nearbyint(static_cast<double>(radius));
  if (!(rounded <= 32767.0)) runtime::raise_error(rt, 6);
  const int r = static_cast<int>(rounded);
  set_drawing_colour(rt, colour);
  const bool test = !wholly_in_view(rt.graphics.view, c, r);
  int x = 0;
  int y = r;
  std::int16_t d = static_cast<std::int16_t>(1 - r);
  for (;;) {
    plot_eight(rt, c, x, y, test);
    if (x >= y) break;
    if (d >= 0) {
      d = static_cast<std::int16_t>(d - 2 * y + 2);
      --y;
    }
    d = static_cast<std::int16_t>(d + 2 * x + 3);
    ++x;
  }
  rt.machine.video().touch();
}

}  // namespace graphics
