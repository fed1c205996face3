// The line the program draws: clipped once, then a horizontal run filled as one span and any
// other segment walked from its left end with the quarter-pixel error term, one store a pixel.
#include "graphics/line.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/line_clip.h"
#include "graphics/screen_mode.h"

namespace graphics {
namespace {

// The pixels of the clipped segment a-b, every one in the view, those whose pattern bit is set.
// With major the longer and minor the shorter extent (major = the vertical one on a tie), e starts
// at 4 minor - major and the minor coordinate steps whenever e is not negative. `kSolid` is the
// pattern with every bit set, the program's only one, walked without looking at the pattern. The
// minor move stays a branch: it is predicted well enough that the stores run ahead of the error
// term, which a select would hold back.
template <bool kSolid>
void walk_segment(runtime::Runtime& rt, LineEnd a, LineEnd b) {
  if (b.x < a.x) std::swap(a, b);
  const int dx = b.x - a.x;
  const int n = std::abs(b.y - a.y);
  const int row_step = b.y >= a.y ? platform::kScreenWidth : -platform::kScreenWidth;
  const bool horizontal_major = n < dx;
  const int major = horizontal_major ? dx : n;
  const int minor = horizontal_major ? n : dx;
  const int major_step = horizontal_major ? 1 : row_step;
  const int diagonal_step = major_step + (horizontal_major ? row_step : 1);
  platform::Display& d = rt.machine.video().display();
  std::uint8_t* pixels = d.pixels.data();
  long pixel = a.y * platform::kScreenWidth + a.x;
  const std::uint8_t colour = rt.graphics.drawing_colour;
  std::uint16_t style = rt.graphics.line_style;  // its top bit says whether pixel m is written
  std::uint64_t written = 0;
  int e = 4 * minor - major;
  for (int m = 0; m <= major; ++m) {
    if (kSolid || (style & 0x8000) != 0) {
      pixels[pixel] = colour;
      ++written;
    }
    if constexpr (!kSolid) style = std::rotl(style, 1);
    if (e >= 0) {
      pixel += diagonal_step;
      e += 4 * (minor - major);
    } else {
      pixel += major_step;
      e += 4 * minor;
    }
  }
  d.pixels_written += written;
}

}  // namespace

void draw_line(runtime::Runtime& rt, ScreenPoint first, ScreenPoint second, int colour, int pattern,
               int shape) {
  (void)shape;  // only the plain line is drawn
  const ScreenPoint p = place_point(rt, first.x, first.y);
  const ScreenPoint q = place_point(rt, second.x, second.y);
  rt.graphics.line_style = static_cast<std::uint16_t>(pattern);
  set_drawing_colour(rt, colour);
  LineEnd a{p.x, p.y};
  LineEnd b{q.x, q.y};
  if (clip_line(rt, a, b)) {
    const bool solid = rt.graphics.line_style == 0xFFFF;
    if (solid && a.y == b.y) {
      const LineEnd& left = a.x < b.x ? a : b;
      fill_span(rt,
                ScreenPoint{static_cast<std::int16_t>(left.x), static_cast<std::int16_t>(left.y)},
                std::abs(b.x - a.x) + 1);
    } else if (solid) {
      walk_segment<true>(rt, a, b);
    } else {
      walk_segment<false>(rt, a, b);
    }
  }
  rt.graphics.line_style = 0xFFFF;
  rt.machine.video().touch();
}

}  // namespace graphics
