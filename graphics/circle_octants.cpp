// Integer square roots turn each view bound into a bound on x: y(x) <= h exactly when
// x^2 >= r^2 - h(h + 1), and y(x) >= l (l >= 1) exactly when x^2 <= r^2 - l(l - 1) - 1.
#include "graphics/circle_octants.h"

#include <algorithm>
#include <cmath>

namespace graphics {
namespace {

using runtime::ScreenPoint;
using runtime::View;

constexpr int kWrap = 65536;

// floor(sqrt(n)) for 0 <= n < 2^52.
long long floor_sqrt(long long n) {
  auto s = static_cast<long long>(std::sqrt(static_cast<double>(n)));
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

long long ceil_sqrt(long long n) {
  const long long s = floor_sqrt(n);
  return s * s == n ? s : s + 1;
}

// The smallest x >= 0 with y(x) <= h, or r + 1 when there is none.
int first_x_with_y_at_most(int r, int h) {
  if (h >= r) return 0;
  if (h < 1) return r + 1;
  const long long rr = static_cast<long long>(r) * r;
  return static_cast<int>(ceil_sqrt(rr - static_cast<long long>(h) * (h + 1)));
}

// The largest x with y(x) >= l, or -1 when there is none.
int last_x_with_y_at_least(int r, int l) {
  if (l <= 1) return r;
  if (l > r) return -1;
  const long long rr = static_cast<long long>(r) * r;
  const long long bound = rr - static_cast<long long>(l) * (l - 1) - 1;
  return bound < 0 ? -1 : static_cast<int>(floor_sqrt(bound));
}

// The offsets o with low <= centre + sign * o <= high.
StateRange offsets_in(int centre, int low, int high, int sign) {
  return sign > 0 ? StateRange{low - centre, high - centre}
                  : StateRange{centre - high, centre - low};
}

// The x whose y lies in `allowed`.
StateRange states_with_y_in(int r, StateRange allowed) {
  return StateRange{first_x_with_y_at_most(r, allowed.last),
                    last_x_with_y_at_least(r, allowed.first)};
}

StateRange intersect(StateRange a, StateRange b) {
  return StateRange{std::max(a.first, b.first), std::min(a.last, b.last)};
}

}  // namespace

int reach(int centre, int low, int high, int r) {
  // Without a wrap (centre +- r within 16 bits) only the unshifted positions can lie in 16 bits.
  const bool wraps = centre - r < -32768 || centre + r > 32767;
  int best = -1;
  for (int k = wraps ? -1 : 0; k <= (wraps ? 1 : 0); ++k) {
    const int shift = k * kWrap;
    const int plus_last = std::min(high + shift - centre, r);
    if (plus_last >= std::max(low + shift - centre, 0)) best = std::max(best, plus_last);
    const int minus_last = std::min(centre - low - shift, r);
    if (minus_last >= std::max(centre - high - shift, 0)) best = std::max(best, minus_last);
  }
  return best;
}

bool may_reach_view(const View& v, ScreenPoint c, int r) {
  const int ax = reach(c.x, v.left, v.right, r);
  const int ay = reach(c.y, v.top, v.bottom, r);
  return ax >= 0 && ay >= 0 && ax + ay >= r;
}

int first_radius_out_of_reach(const View& v, ScreenPoint c) {
  const int ax = reach(c.x, v.left, v.right, kMaxRadius);
  const int ay = reach(c.y, v.top, v.bottom, kMaxRadius);
  return ax >= 0 && ay >= 0 ? ax + ay + 1 : 0;
}

int last_open_x(int r) {
  // The largest x with 2x^2 + x <= r^2 - 1, from x < y(x) <=> (x + 1)x < r^2 - x^2.
  const long long rr = static_cast<long long>(r) * r;
  auto fits = [rr](long long x) { return 2 * x * x + x <= rr - 1; };
  auto x = static_cast<long long>((std::sqrt(8.0 * static_cast<double>(rr) + 1.0) - 1.0) / 4.0);
  while (x >= 0 && !fits(x)) --x;
  while (fits(x + 1)) ++x;
  return static_cast<int>(x);
}

int walk_y(int r, int x) {
  const long long k = static_cast<long long>(r) * r - static_cast<long long>(x) * x;
  return static_cast<int>((floor_sqrt(4 * k - 3) + 1) / 2);
}

long long decision_value(int r, int x, int y) {
  const long long x1 = x + 1;
  return x1 * x1 + static_cast<long long>(y) * y - y - static_cast<long long>(r) * r;
}

std::array<StateRange, 8> visible_states(const View& v, ScreenPoint c, int r, int last_open) {
  // Index 0 for the side of positive offsets, 1 for the negative one.
  const StateRange across[2] = {offsets_in(c.x, v.left, v.right, 1),
                                offsets_in(c.x, v.left, v.right, -1)};
  const StateRange down[2] = {offsets_in(c.y, v.top, v.bottom, 1),
                              offsets_in(c.y, v.top, v.bottom, -1)};
  const StateRange across_by_y[2] = {states_with_y_in(r, across[0]),
                                     states_with_y_in(r, across[1])};
  const StateRange down_by_y[2] = {states_with_y_in(r, down[0]), states_with_y_in(r, down[1])};
  std::array<StateRange, 8> ranges;
  for (std::size_t i = 0; i < kOctants.size(); ++i) {
    const Octant o = kOctants[i];
    const int h = o.sx > 0 ? 0 : 1;
    const int w = o.sy > 0 ? 0 : 1;
    const StateRange horizontal = o.swap ? across_by_y[h] : across[h];
    const StateRange vertical = o.swap ? down[w] : down_by_y[w];
    ranges[i] = intersect(intersect(horizontal, vertical), StateRange{0, last_open});
  }
  return ranges;
}

}  // namespace graphics
