// The closed form against the walk itself, the radius up to which the 16-bit walk is exact,
// and the proof that wrapping radii never reach the view from the program's centres.
#include "graphics/circle_octants.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/midpoint_walk.h"

namespace graphics {
namespace {

struct State {
  int x, y;
  friend bool operator==(const State&, const State&) = default;
};

std::vector<State> walked_states(int r) {
  std::vector<State> states;
  walk_midpoint(r, [&](int x, int y) { states.push_back({x, y}); });
  return states;
}

// The walk with a decision value that cannot wrap; true when it made the same choices as the
// 16-bit walk.
bool walk_is_exact(int r) {
  long long d = 1 - r;
  auto wrapped = static_cast<std::int16_t>(1 - r);
  for (int x = 0, y = r; x < y; ++x) {
    if ((d >= 0) != (wrapped >= 0)) return false;
    if (d >= 0) {
      d += 2 - 2 * y;
      wrapped = static_cast<std::int16_t>(wrapped + 2 - 2 * y);
      --y;
    }
    d += 2 * x + 3;
    wrapped = static_cast<std::int16_t>(wrapped + 2 * x + 3);
  }
  return true;
}

TEST(CircleOctants, SixteenBitWalkIsExactUpToItsLimitAndNotBeyond) {
  for (int r = 1; r <= kExactRadius; ++r) ASSERT_TRUE(walk_is_exact(r)) << r;
  EXPECT_FALSE(walk_is_exact(kExactRadius + 1));
}

TEST(CircleOctants, ClosedFormGivesEveryStateOfTheWalk) {
  std::vector<int> radii;
  for (int r = 1; r <= 1200; ++r) radii.push_back(r);
  for (int r : {2174, 4096, 9999, 16000, 16385, 16403, 16556}) radii.push_back(r);
  for (const int r : radii) {
    const std::vector<State> states = walked_states(r);
    const int last = last_open_x(r);
    ASSERT_EQ(last + 2, static_cast<int>(states.size())) << "radius " << r;
    long long d = 1 - r;
    for (int x = 0; x <= last; ++x) {
      const int y = walk_y(r, x);
      ASSERT_EQ((State{x, y}), states[static_cast<std::size_t>(x)]) << "radius " << r;
      ASSERT_EQ(decision_value(r, x, y), d) << "radius " << r << " x " << x;
      if (d >= 0) d += 2 - 2 * y;
      d += 2 * x + 3;
    }
  }
}

TEST(CircleOctants, ReachFollowsTheSixteenBitPositions) {
  struct Row {
    int centre, r, expected;
  };
  const Row rows[] = {
      {320, 1000, 320},  // to either edge
      {0, 1000, 639},
      {582, 32767, 582},
      {-10, 5, -1},
      {-10, 10, 10},
      {700, 100, 100},
      {700, 50, -1},
      {32767, 32767, 32767},   // 32767 - a reaches the
                               // screen from a = 32128
      {-32768, 32767, 32767},  // -32768 - a wraps to 32768 - a
  };
  for (const Row& row : rows) {
    EXPECT_EQ(reach(row.centre, 0, 639, row.r), row.expected) << row.centre << " r " << row.r;
  }
  // 32767 + a wraps to -32769 + a, which lies in -32768..-32700 for a = 1..69.
  EXPECT_EQ(reach(32767, -32768, -32700, 32767), 69);
  EXPECT_EQ(reach(-32000, -32768, -32700, 32767), 768);
}

// For the program's centres (x 0..582, y 0..522) the reach is at most 639 + 522 = 1161 whatever
// the radius, so from radius 1162 on nothing can be visible: every wrapping radius is dropped
// before any walk, and the closed forms serve every circle that is drawn.
TEST(CircleOctants, WrappingRadiiNeverReachTheViewFromTheProgramsCentres) {
  const runtime::View view;
  int widest = 0;
  for (int x = 0; x <= 582; ++x) {
    for (int y = 0; y <= 522; ++y) {
      const runtime::ScreenPoint c{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      widest = std::max(widest, reach(x, 0, 639, 32767) + reach(y, 0, 479, 32767));
      if (x % 97 == 0 && y % 87 == 0) {
        for (const int r : {1162, 16557, 20000, 32767}) EXPECT_FALSE(may_reach_view(view, c, r));
      }
    }
  }
  EXPECT_EQ(widest, 1161);
  EXPECT_LT(widest, kExactRadius);
}

// From the first radius out of reach up to the largest, every circle is culled, and the one
// just below it is not: the bound is the cull's own, for centres on, off and far off the screen,
// in a full view and in a small one.
TEST(CircleOctants, FirstRadiusOutOfReachBoundsTheCull) {
  struct Row {
    runtime::View view;
    runtime::ScreenPoint centre;
    int expected;
  };
  const runtime::View full;
  const runtime::View small{100, 50, 199, 149};
  const Row rows[] = {
      {full, {320, 268}, 589},       {full, {52, 207}, 860},    {full, {0, 0}, 1119},
      {full, {582, 522}, 1105},      {full, {-700, 240}, 1580}, {full, {320, -30000}, 30800},
      {full, {32767, 32767}, 65535}, {small, {150, 100}, 101},  {small, {-5, 500}, 655},
  };
  for (const Row& row : rows) {
    const int first = first_radius_out_of_reach(row.view, row.centre);
    EXPECT_EQ(first, row.expected) << row.centre.x << "," << row.centre.y;
    if (first > 0) {
      EXPECT_TRUE(may_reach_view(row.view, row.centre, first - 1))
          << row.centre.x << "," << row.centre.y;
    }
    for (int r = first; r <= kMaxRadius; ++r) {
      ASSERT_FALSE(may_reach_view(row.view, row.centre, r))
          << row.centre.x << "," << row.centre.y << " r " << r;
    }
  }
}

}  // namespace
}  // namespace graphics
