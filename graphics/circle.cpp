// The circle the program draws, at a cost that follows its visible pixels: a circle that cannot
// reach the view is dropped, one wholly inside is walked with no tests, and one partly inside is
// walked octant by octant over the states whose image is visible, resumed at the first of them
// from the closed form. The walk's last state, which the closed form does not give, is stepped
// to and its eight points are tested.
#include "graphics/circle.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/circle_arguments.h"
#include "graphics/circle_octants.h"
#include "graphics/midpoint_walk.h"
#include "graphics/screen_mode.h"

namespace graphics {
namespace {

using runtime::ScreenPoint;
using runtime::View;

constexpr int kRow = platform::kScreenWidth;

// Below this radius a partly visible circle is walked whole with a test per point: its octant
// ranges would cost more to find than the tests.
constexpr int kSmallRadius = 24;

int wrap16(int v) { return static_cast<std::int16_t>(v); }

bool box_in_view(const View& v, ScreenPoint c, int r) {
  return c.x + r <= v.right && c.x - r >= v.left && c.y + r <= v.bottom && c.y - r >= v.top;
}

bool box_within_16_bits(ScreenPoint c, int r) {
  return c.x - r >= -32768 && c.x + r <= 32767 && c.y - r >= -32768 && c.y + r <= 32767;
}

struct Canvas {
  platform::Display& display;
  std::uint8_t colour;
  std::uint64_t written = 0;

  void put(int x, int y) {
    display.pixels[static_cast<std::size_t>(y * kRow + x)] = colour;
    ++written;
  }
};

// The whole walk of a circle whose box lies in the view: eight stores a state, no tests.
void walk_untested(Canvas& canvas, ScreenPoint c, int r) {
  std::uint8_t* pixels = canvas.display.pixels.data();
  const long centre = c.y * kRow + c.x;
  const std::uint8_t colour = canvas.colour;
  int y = r;
  int d = 1 - r;
  int x = 0;
  for (;; ++x) {
    const long xr = static_cast<long>(x) * kRow;
    const long yr = static_cast<long>(y) * kRow;
    pixels[centre + y - xr] = colour;
    pixels[centre - x - yr] = colour;
    pixels[centre - y + xr] = colour;
    pixels[centre + x + yr] = colour;
    pixels[centre + x - yr] = colour;
    pixels[centre - y - xr] = colour;
    pixels[centre - x + yr] = colour;
    pixels[centre + y + xr] = colour;
    if (x >= y) break;
    if (d >= 0) {
      d += 2 - 2 * y;
      --y;
    }
    d += 2 * x + 3;
  }
  canvas.written += 8 * (static_cast<std::uint64_t>(x) + 1);
}

void put_eight_in_view(Canvas& canvas, const View& v, ScreenPoint c, int x, int y) {
  for (const Octant& o : kOctants) {
    const int px = wrap16(c.x + o.sx * (o.swap ? y : x));
    const int py = wrap16(c.y + o.sy * (o.swap ? x : y));
    if (px >= v.left && px <= v.right && py >= v.top && py <= v.bottom) canvas.put(px, py);
  }
}

// The exact walk (no wrapping), every state's eight points through `put`.
template <typename Put>
void walk_exact(int r, Put&& put) {
  int y = r;
  int d = 1 - r;
  for (int x = 0;; ++x) {
    put(x, y);
    if (x >= y) return;
    if (d >= 0) {
      d += 2 - 2 * y;
      --y;
    }
    d += 2 * x + 3;
  }
}

// Offsets in the pixel array as the state's x and y grow, for the image in octant `o`.
struct Steps {
  int along_x;
  int along_y;
};

Steps steps_of(Octant o) { return o.swap ? Steps{o.sy * kRow, o.sx} : Steps{o.sx, o.sy * kRow}; }

// The walk resumed at state x.
struct Resumed {
  int y;
  int d;
};

Resumed resume(int r, int x) {
  if (x == 0) return Resumed{r, 1 - r};
  const int y = walk_y(r, x);
  return Resumed{y, static_cast<int>(decision_value(r, x, y))};
}

// The states of one octant's range, written with a pointer that follows the walk.
void walk_octant(Canvas& canvas, ScreenPoint c, int r, Octant o, StateRange range) {
  auto [y, d] = resume(r, range.first);
  const Steps s = steps_of(o);
  std::uint8_t* pixels = canvas.display.pixels.data();
  long pixel = (c.y * kRow + c.x) + range.first * s.along_x + y * s.along_y;
  const std::uint8_t colour = canvas.colour;
  for (int x = range.first; x <= range.last; ++x) {
    pixels[pixel] = colour;
    if (d >= 0) {
      d += 2 - 2 * y;
      --y;
      pixel -= s.along_y;
    }
    d += 2 * x + 3;
    pixel += s.along_x;
  }
}

// One walk over the states some octant shows, writing each state's images that lie in their
// octant's range: one walk instead of up to eight when most octants show most of theirs.
void walk_union(Canvas& canvas, ScreenPoint c, int r, const std::array<StateRange, 8>& ranges,
                StateRange all) {
  auto [y, d] = resume(r, all.first);
  std::array<Steps, 8> steps;
  for (std::size_t i = 0; i < kOctants.size(); ++i) steps[i] = steps_of(kOctants[i]);
  std::uint8_t* pixels = canvas.display.pixels.data();
  const long centre = c.y * kRow + c.x;
  const std::uint8_t colour = canvas.colour;
  for (int x = all.first; x <= all.last; ++x) {
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      if (x >= ranges[i].first && x <= ranges[i].last) {
        pixels[centre + x * steps[i].along_x + y * steps[i].along_y] = colour;
      }
    }
    if (d >= 0) {
      d += 2 - 2 * y;
      --y;
    }
    d += 2 * x + 3;
  }
}

// At or above this many visible images per state of the union of the ranges, the union is
// walked once; below it, each octant's range on its own.
constexpr int kUnionShare = 4;

void draw_partly_visible(Canvas& canvas, const View& v, ScreenPoint c, int r) {
  const int last_open = last_open_x(r);
  const std::array<StateRange, 8> ranges = visible_states(v, c, r, last_open);
  StateRange all{last_open + 1, -1};
  int visible = 0;
  for (const StateRange& range : ranges) {
    if (range.size() == 0) continue;
    all = StateRange{std::min(all.first, range.first), std::max(all.last, range.last)};
    visible += range.size();
  }
  if (visible > 0 && visible >= kUnionShare * all.size()) {
    walk_union(canvas, c, r, ranges, all);
  } else {
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      if (ranges[i].size() > 0) walk_octant(canvas, c, r, kOctants[i], ranges[i]);
    }
  }
  canvas.written += static_cast<std::uint64_t>(visible);
  const int y = walk_y(r, last_open);
  put_eight_in_view(canvas, v, c, last_open + 1, decision_value(r, last_open, y) >= 0 ? y - 1 : y);
}

void draw_shape(Canvas& canvas, const View& v, ScreenPoint c, int r) {
  if (box_in_view(v, c, r)) {  // the common case first: the cull below can only pass it
    walk_untested(canvas, c, r);
  } else if (!may_reach_view(v, c, r)) {
    return;
  } else if (r > kExactRadius || !box_within_16_bits(c, r)) {
    // Only centres far outside the screen get here: the walk as it is, wrapping and all.
    walk_midpoint(r, [&](int x, int y) { put_eight_in_view(canvas, v, c, x, y); });
  } else if (r < kSmallRadius) {
    walk_exact(r, [&](int x, int y) { put_eight_in_view(canvas, v, c, x, y); });
  } else {
    draw_partly_visible(canvas, v, c, r);
  }
}

}  // namespace

void draw_circle(runtime::Runtime& rt, ScreenPoint centre, float radius, int colour) {
  const CircleShape shape = begin_circle(rt, centre, radius, colour);
  platform::Display& display = rt.machine.video().display();
  Canvas canvas{display, rt.graphics.drawing_colour};
  draw_shape(canvas, rt.graphics.view, shape.centre, shape.radius);
  display.pixels_written += canvas.written;
  rt.machine.video().touch();
}

int first_radius_drawing_nothing(const runtime::Runtime& rt, ScreenPoint centre) {
  const runtime::GraphicsState& g = rt.graphics;
  return first_radius_out_of_reach(g.view, screen_position(g, centre.x, centre.y));
}

}  // namespace graphics
