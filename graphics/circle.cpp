// The circle the program draws, at a cost that follows its visible pixels: a circle that cannot
// reach the view is dropped, one wholly inside is walked with no tests, and one partly inside is
// walked over the states of which some image is visible, once for all the octants that show
// them, resumed from the closed form where a gap ends. The walk's last state, which the closed
// form does not give, is stepped to and its eight points are tested.
#include "graphics/circle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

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

// The walk at state x.
struct WalkState {
  int x;
  int y;
  int d;
};

WalkState resume(int r, int x) {
  if (x == 0) return WalkState{0, r, 1 - r};
  const int y = walk_y(r, x);
  return WalkState{x, y, static_cast<int>(decision_value(r, x, y))};
}

// The images a piece of the walk writes, one pixel each for every state.
struct Images {
  std::array<Steps, 8> steps;
  std::size_t count = 0;
};

// States w.x up to `until` (excluded) with the same N images written for each: one walk, its
// decision branch and loop shared by all of them.
template <std::size_t N>
void walk_piece(Canvas& canvas, long centre, const Images& images, WalkState& w, int until) {
  // Offsets rather than pointers: after the last state they may lie outside the store.
  std::array<long, N> pixel;
  for (std::size_t k = 0; k < N; ++k) {
    const Steps s = images.steps[k];
    pixel[k] = centre + w.x * s.along_x + w.y * s.along_y;
  }
  std::uint8_t* pixels = canvas.display.pixels.data();
  const std::uint8_t colour = canvas.colour;
  auto [x, y, d] = w;
  for (; x < until; ++x) {
    for (std::size_t k = 0; k < N; ++k) pixels[pixel[k]] = colour;
    if (d >= 0) {
      d += 2 - 2 * y;
      --y;
      for (std::size_t k = 0; k < N; ++k) pixel[k] -= images.steps[k].along_y;
    }
    d += 2 * x + 3;
    for (std::size_t k = 0; k < N; ++k) pixel[k] += images.steps[k].along_x;
  }
  w = WalkState{x, y, d};
}

using PieceWalker = void (*)(Canvas&, long, const Images&, WalkState&, int);

template <std::size_t... N>
constexpr std::array<PieceWalker, sizeof...(N)> piece_walkers(std::index_sequence<N...>) {
  return {&walk_piece<N + 1>...};
}

// kPieceWalkers[n - 1] writes n images a state.
constexpr std::array<PieceWalker, 8> kPieceWalkers = piece_walkers(std::make_index_sequence<8>());

// The x at which some octant's range begins or ends (one past its last), in order, unique.
struct Boundaries {
  std::array<int, 16> x;
  std::size_t count = 0;
};

Boundaries boundaries_of(const std::array<StateRange, 8>& ranges) {
  Boundaries b;
  for (const StateRange& range : ranges) {
    if (range.size() == 0) continue;
    b.x[b.count++] = range.first;
    b.x[b.count++] = range.last + 1;
  }
  std::sort(b.x.begin(), b.x.begin() + b.count);
  b.count = static_cast<std::size_t>(std::unique(b.x.begin(), b.x.begin() + b.count) - b.x.begin());
  return b;
}

Images images_at(const std::array<StateRange, 8>& ranges, int x) {
  Images images;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (x >= ranges[i].first && x <= ranges[i].last)
      images.steps[images.count++] = steps_of(kOctants[i]);
  }
  return images;
}

// The visible states in pieces between the boundaries of the octants' ranges: within a piece
// the same images are visible, so each state is walked once for all of them. The walk runs on
// from one piece into the next and is resumed from the closed form only after a gap.
void walk_visible_states(Canvas& canvas, ScreenPoint c, int r,
                         const std::array<StateRange, 8>& ranges) {
  const Boundaries b = boundaries_of(ranges);
  const long centre = c.y * kRow + c.x;
  WalkState w{-1, 0, 0};
  for (std::size_t i = 0; i + 1 < b.count; ++i) {
    const Images images = images_at(ranges, b.x[i]);
    if (images.count == 0) continue;
    if (w.x != b.x[i]) w = resume(r, b.x[i]);
    kPieceWalkers[images.count - 1](canvas, centre, images, w, b.x[i + 1]);
    canvas.written += images.count * static_cast<std::uint64_t>(b.x[i + 1] - b.x[i]);
  }
}

void draw_partly_visible(Canvas& canvas, const View& v, ScreenPoint c, int r) {
  const int last_open = last_open_x(r);
  walk_visible_states(canvas, c, r, visible_states(v, c, r, last_open));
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
