// The outcode loop. Each move divides in two stages, as a 32-by-16-bit divider would: the
// difference along the other axis by the difference D, then twice the remainder times the
// distance to the side by D. A stage is refused when its dividend has more than 14 bits beyond
// D's, since the quotient might not fit; the moved coordinate is the offset rounded half away
// from P, which is what the two stages give.
#include "graphics/line_clip.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "runtime/errors.h"

namespace graphics {
namespace {

using runtime::View;

int outcode(const View& v, LineEnd e) {
  return (e.x < v.left ? 1 : 0) | (e.x > v.right ? 2 : 0) | (e.y < v.top ? 4 : 0) |
         (e.y > v.bottom ? 8 : 0);
}

int bit_length(std::int64_t n) {
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n < 0 ? -n : n)));
}

void check_division(runtime::Runtime& rt, std::int64_t dividend, std::int64_t divisor) {
  if (bit_length(dividend) - bit_length(divisor) > 14) runtime::raise_error(rt, 6);
}

// round(along * distance / span) with halves away from zero. REQUIRES: span != 0.
int rounded_offset(runtime::Runtime& rt, int along, int distance, int span) {
  check_division(rt, along, span);
  const std::int64_t remainder = along % span;
  check_division(rt, 2 * remainder * distance, span);
  const std::int64_t n = static_cast<std::int64_t>(along) * distance;
  const std::int64_t d = span;
  const std::int64_t q = (2 * std::llabs(n) + std::llabs(d)) / (2 * std::llabs(d));
  return static_cast<int>((n < 0) != (d < 0) ? -q : q);
}

}  // namespace

bool clip_line(runtime::Runtime& rt, LineEnd& p, LineEnd& q) {
  const View& v = rt.graphics.view;
  for (;;) {
    int cp = outcode(v, p);
    int cq = outcode(v, q);
    if ((cp | cq) == 0) return true;
    if ((cp & cq) != 0) return false;
    if (cp == 0) {
      std::swap(p, q);
      std::swap(cp, cq);
    }
    if ((cp & 3) != 0) {
      const int side = (cp & 1) != 0 ? v.left : v.right;
      p.y += rounded_offset(rt, q.y - p.y, side - p.x, q.x - p.x);
      p.x = side;
    } else {
      const int side = (cp & 4) != 0 ? v.top : v.bottom;
      p.x += rounded_offset(rt, q.x - p.x, side - p.y, q.y - p.y);
      p.y = side;
    }
  }
}

}  // namespace graphics
