// Clipping by outcodes with exact rounded moves, then the walk from the left end with the
// quarter-pixel rule.
#include "graphics/line.h"

#include <cstdlib>
#include <utility>

#include "graphics/screen_mode.h"

namespace graphics {
namespace {

using runtime::ScreenPoint;
using runtime::View;

int outcode(const View& v, int x, int y) {
  return (x < v.left ? 1 : 0) | (x > v.right ? 2 : 0) | (y < v.top ? 4 : 0) | (y > v.bottom ? 8 : 0);
}

// round(n / d) with halves away from zero, for the offset from the end being moved.
int rounded_offset(long n, long d) {
  const long q = (2 * std::labs(n) + std::labs(d)) / (2 * std::labs(d));
  return static_cast<int>((n < 0) != (d < 0) ? -q : q);
}

struct End {
  int x, y;
};

bool clip_line(const View& v, End& p, End& q) {
  for (;;) {
    int cp = outcode(v, p.x, p.y);
    int cq = outcode(v, q.x, q.y);
    if ((cp | cq) == 0) return true;
    if ((cp & cq) != 0) return false;
    if (cp == 0) {
      std::swap(p, q);
      std::swap(cp, cq);
    }
    if ((cp & 3) != 0) {
      const int side = (cp & 1) != 0 ? v.left : v.right;
      p.y += rounded_offset(static_cast<long>(q.y - p.y) * (side - p.x), q.x - p.x);
      p.x = side;
    } else {
      const int side = (cp & 4) != 0 ? v.top : v.bottom;
      p.x += rounded_offset(static_cast<long>(q.x - p.x) * (side - p.y), q.y - p.y);
      p.y = side;
    }
  }
}

void trace_line(runtime::Runtime& rt, End a, End b) {
  if (b.x < a.x) std::swap(a, b);
  const int dx = b.x - a.x;
  const int dy = b.y - a.y;
  const int s = dy >= 0 ? 1 : -1;
  const int n = std::abs(dy);
  auto plot = [&rt](int x, int y) {
    plot_pixel(rt, ScreenPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  };
  if (n < dx) {
    for (int m = 0; m <= dx; ++m) plot(a.x + m, a.y + s * ((4 * m * n + 3 * dx) / (4 * dx)));
  } else if (dx == 0) {
    for (int m = 0; m <= n; ++m) plot(a.x, a.y + s * m);
  } else {
    for (int m = 0; m <= n; ++m) plot(a.x + (4 * m * dx + 3 * n) / (4 * n), a.y + s * m);
  }
}

}  // namespace

void draw_line(runtime::Runtime& rt, ScreenPoint first, ScreenPoint second, int colour,
               int pattern, int shape) {
  (void)shape;  // only the plain line is drawn
  const ScreenPoint p = place_point(rt, first.x, first.y);
  const ScreenPoint q = place_point(rt, second.x, second.y);
  rt.graphics.line_style = static_cast<std::uint16_t>(pattern);
  set_drawing_colour(rt, colour);
  End a{p.x, p.y};
  End b{q.x, q.y};
  if (clip_line(rt.graphics.view, a, b)) {
    if (a.y == b.y && rt.graphics.line_style == 0xFFFF) {
      const End& left = a.x < b.x ? a : b;
      fill_span(rt, ScreenPoint{static_cast<std::int16_t>(left.x), static_cast<std::int16_t>(left.y)},
                std::abs(b.x - a.x) + 1);
    } else {
      trace_line(rt, a, b);
    }
  }
  rt.graphics.line_style = 0xFFFF;
  rt.machine.video().touch();
}

}  // namespace graphics
