// The stated algorithms with nothing left out: the whole walk for every circle however little
// of it shows, the per-point test, one plot_pixel a pixel.
#include "graphics/reference_drawing.h"

#include <cstdlib>
#include <utility>

#include "graphics/circle_arguments.h"
#include "graphics/line_clip.h"
#include "graphics/midpoint_walk.h"
#include "graphics/screen_mode.h"

namespace graphics {
namespace {

using runtime::ScreenPoint;

void plot(runtime::Runtime& rt, ScreenPoint p, PixelLog* log) {
  plot_pixel(rt, p);
  if (log != nullptr) {
    log->push_back(static_cast<std::uint32_t>(p.y * platform::kScreenWidth + p.x) |
                   static_cast<std::uint32_t>(rt.graphics.drawing_colour) << 24);
  }
}

ScreenPoint at(int x, int y) {
  return ScreenPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void trace_line(runtime::Runtime& rt, LineEnd a, LineEnd b, PixelLog* log) {
  if (b.x < a.x) std::swap(a, b);
  const int dx = b.x - a.x;
  const int dy = b.y - a.y;
  const int s = dy >= 0 ? 1 : -1;
  const int n = std::abs(dy);
  for (int m = 0; m <= std::max(dx, n); ++m) {
    if (((rt.graphics.line_style >> (15 - m % 16)) & 1) == 0) continue;
    if (n < dx) {
      plot(rt, at(a.x + m, a.y + s * ((4 * m * n + 3 * dx) / (4 * dx))), log);
    } else if (dx == 0) {
      plot(rt, at(a.x, a.y + s * m), log);
    } else {
      plot(rt, at(a.x + (4 * m * dx + 3 * n) / (4 * n), a.y + s * m), log);
    }
  }
}

// The differences are taken in full. Formed in 16 bits they can wrap for centres far off the
// screen (639 - (20000 + 20000) looks positive), and the untested plots would then land outside
// the pixel store; for the program's centres the two forms agree.
bool wholly_in_view(const runtime::View& v, ScreenPoint c, int r) {
  return v.right - (c.x + r) >= 0 && (c.x - r) - v.left >= 0 && v.bottom - (c.y + r) >= 0 &&
         (c.y - r) - v.top >= 0;
}

}  // namespace

void reference_draw_line(runtime::Runtime& rt, ScreenPoint first, ScreenPoint second, int colour,
                         PixelLog* log) {
  const ScreenPoint p = place_point(rt, first.x, first.y);
  const ScreenPoint q = place_point(rt, second.x, second.y);
  rt.graphics.line_style = 0xFFFF;
  set_drawing_colour(rt, colour);
  LineEnd a{p.x, p.y};
  LineEnd b{q.x, q.y};
  if (clip_line(rt, a, b)) trace_line(rt, a, b, log);
  rt.graphics.line_style = 0xFFFF;
  rt.machine.video().touch();
}

void reference_draw_circle(runtime::Runtime& rt, ScreenPoint centre, float radius, int colour,
                           PixelLog* log) {
  const CircleShape shape = begin_circle(rt, centre, radius, colour);
  const ScreenPoint c = shape.centre;
  const int r = shape.radius;
  const bool test = !wholly_in_view(rt.graphics.view, c, r);
  walk_midpoint(r, [&](int x, int y) {
    const int offsets[8][2] = {{y, -x}, {-x, -y}, {-y, x}, {x, y},
                               {x, -y}, {-y, -x}, {-x, y}, {y, x}};
    for (const auto& o : offsets) {
      const ScreenPoint p = at(c.x + o[0], c.y + o[1]);
      if (!test || point_in_view(rt.graphics, p)) plot(rt, p, log);
    }
  });
  rt.machine.video().touch();
}

}  // namespace graphics
