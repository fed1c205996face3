// The drawing with nothing left out: a clip of its own, the div formula for every pixel of a line,
// the whole midpoint walk for every circle however little of it shows with one view test per
// point, one plot_pixel a pixel.
#include "graphics/reference_drawing.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/circle_arguments.h"
#include "graphics/midpoint_walk.h"
#include "graphics/screen_mode.h"
#include "runtime/errors.h"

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

// A segment end during clipping, in whole numbers wide enough for any 16-bit difference.
struct End {
  int x = 0;
  int y = 0;
};

int outcode(const runtime::View& v, End e) {
  int code = 0;
  if (e.x < v.left) code |= 1;
  if (e.x > v.right) code |= 2;
  if (e.y < v.top) code |= 4;
  if (e.y > v.bottom) code |= 8;
  return code;
}

// The divider refuses a division whose dividend is more than 14 bits longer than its divisor.
void divide_check(runtime::Runtime& rt, std::int64_t dividend, std::int64_t divisor) {
  const auto bits = [](std::int64_t n) {
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(std::llabs(n))));
  };
  if (bits(dividend) > bits(divisor) + 14) runtime::raise_error(rt, 6);
}

// The offset along one axis to the crossing `distance` away along the other, where the whole
// segment spans `along` and `span`: along * distance / span to the nearest whole number, halves
// away from zero. The divider's two stages are checked first: along by span, then twice the
// remainder times distance by span.
int crossing_offset(runtime::Runtime& rt, int along, int distance, int span) {
  divide_check(rt, along, span);
  divide_check(rt, 2 * static_cast<std::int64_t>(along % span) * distance, span);
  const std::int64_t n = static_cast<std::int64_t>(along) * distance;
  const std::int64_t magnitude = (2 * std::llabs(n) + std::abs(span)) / (2 * std::abs(span));
  const bool negative = (n < 0) != (span < 0);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

End onto_column(runtime::Runtime& rt, End p, End q, int x) {
  return End{x, p.y + crossing_offset(rt, q.y - p.y, x - p.x, q.x - p.x)};
}

End onto_row(runtime::Runtime& rt, End p, End q, int y) {
  return End{p.x + crossing_offset(rt, q.x - p.x, y - p.y, q.y - p.y), y};
}

// The outcode loop: while an end is outside, the end outside (the first one if both are) moves
// onto the first side its code names, left, right, top, bottom in that order. False when both
// ends lie beyond one side.
bool clip(runtime::Runtime& rt, End& first, End& second) {
  const runtime::View& v = rt.graphics.view;
  for (;;) {
    const int code_first = outcode(v, first);
    const int code_second = outcode(v, second);
    if (code_first == 0 && code_second == 0) return true;
    if ((code_first & code_second) != 0) return false;
    End& p = code_first != 0 ? first : second;
    const End q = code_first != 0 ? second : first;
    const int code = code_first != 0 ? code_first : code_second;
    if ((code & 1) != 0) {
      p = onto_column(rt, p, q, v.left);
    } else if ((code & 2) != 0) {
      p = onto_column(rt, p, q, v.right);
    } else if ((code & 4) != 0) {
      p = onto_row(rt, p, q, v.top);
    } else {
      p = onto_row(rt, p, q, v.bottom);
    }
  }
}

void trace_line(runtime::Runtime& rt, End a, End b, PixelLog* log) {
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
  End a{p.x, p.y};
  End b{q.x, q.y};
  if (clip(rt, a, b)) trace_line(rt, a, b, log);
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
