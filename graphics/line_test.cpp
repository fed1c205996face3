// Lines: the quarter-pixel rule, clipped ends, colours, the overflow rule for far-out ends, and
// the program's drawer against the step-by-step one, in the whole screen and in random views.
#include "graphics/line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "graphics/line_clip.h"
#include "graphics/reference_drawing.h"
#include "runtime/errors.h"
#include "test_support/ascii_pixels.h"
#include "test_support/drawers.h"
#include "test_support/test_machine.h"

namespace graphics {
namespace {

using test_support::fast_line;
using test_support::kLineDrawers;
using test_support::LineFn;
using test_support::lit_pixels;
using test_support::reference_line;
using test_support::TestMachine;
using test_support::top_left_pixels;

constexpr auto& kDrawers = kLineDrawers;

TEST(DrawLine, SmallLinesFollowTheQuarterPixelRule) {
  struct Row {
    ScreenPoint a, b;
    const char* picture;  // of the 11 x 11 area at the origin
  };
  const Row rows[] = {
      {{0, 0}, {10, 3}, "f..........\n.ffff......\n.....fff...\n........fff\n"},
      {{10, 3}, {0, 0}, "f..........\n.ffff......\n.....fff...\n........fff\n"},
      {{0, 3}, {10, 0}, "........fff\n.....fff...\n.ffff......\nf..........\n"},
      {{0, 0},
       {3, 10},
       "f..........\n.f.........\n.f.........\n.f.........\n.f.........\n..f........\n"
       "..f........\n..f........\n...f.......\n...f.......\n...f.......\n"},
      {{5, 2}, {5, 2}, "...........\n...........\n.....f.....\n...........\n"},
      {{2, 1}, {8, 1}, "...........\n..fffffff..\n...........\n...........\n"},
      {{0, 0}, {3, 3}, "f..........\n.f.........\n..f........\n...f.......\n"},
  };
  for (const auto& drawer : kDrawers) {
    for (const Row& row : rows) {
      TestMachine m;
      drawer.draw(m.rt, row.a, row.b, 15);
      EXPECT_EQ(top_left_pixels(m.display(), 11, row.picture), row.picture)
          << drawer.name << " " << row.a.x << "," << row.a.y << "-" << row.b.x << "," << row.b.y;
    }
  }
}

TEST(DrawLine, CountsEndsAndLastPointOfLongAndClippedLines) {
  struct Row {
    ScreenPoint a, b;
    int pixels;
    ScreenPoint lit_first, lit_last;
  };
  const Row rows[] = {
      {{0, 10}, {20, 10}, 21, {0, 10}, {20, 10}},
      {{7, 0}, {7, 30}, 31, {7, 0}, {7, 30}},
      {{0, 0}, {639, 479}, 640, {1, 1}, {639, 479}},
      {{100, 400}, {200, 520}, 80, {100, 400}, {166, 479}},
      {{582, 522}, {0, 0}, 535, {0, 0}, {534, 479}},
      {{-50, -20}, {700, 500}, 640, {0, 15}, {639, 458}},
      {{600, 10}, {700, 470}, 180, {600, 10}, {639, 189}},
      {{10, 480}, {500, 522}, 0, {0, 0}, {0, 0}},
  };
  for (const auto& drawer : kDrawers) {
    for (const Row& row : rows) {
      TestMachine m;
      drawer.draw(m.rt, row.a, row.b, 15);
      const std::string where = std::string(drawer.name) + " " + std::to_string(row.a.x) + "," +
                                std::to_string(row.a.y) + "-" + std::to_string(row.b.x) + "," +
                                std::to_string(row.b.y);
      EXPECT_EQ(lit_pixels(m.display()), row.pixels) << where;
      EXPECT_EQ(m.rt.graphics.last_point, row.b) << where;
      EXPECT_EQ(m.rt.graphics.line_style, 0xFFFF) << where;
      if (row.pixels == 0) continue;
      EXPECT_EQ(m.display().pixel(row.lit_first.x, row.lit_first.y), 15) << where;
      EXPECT_EQ(m.display().pixel(row.lit_last.x, row.lit_last.y), 15) << where;
    }
  }
}

TEST(ClipLine, MovesTheOutsideEndsToTheRoundedCrossing) {
  struct Row {
    LineEnd p, q, clipped_p, clipped_q;
  };
  const Row rows[] = {
      {{100, 400}, {200, 520}, {100, 400}, {166, 479}},
      {{582, 522}, {0, 0}, {534, 479}, {0, 0}},
      {{-50, -20}, {700, 500}, {0, 15}, {639, 458}},
      {{600, 10}, {700, 470}, {600, 10}, {639, 189}},
      // Offset -1.5 from (641, 2) on the way to (639, 5): the half moves away from P.
      {{641, 2}, {637, 5}, {639, 4}, {637, 5}},
  };
  TestMachine m;
  for (const Row& row : rows) {
    LineEnd p = row.p;
    LineEnd q = row.q;
    ASSERT_TRUE(clip_line(m.rt, p, q)) << row.p.x << "," << row.p.y;
    // The loop may leave the ends exchanged; the segment is what counts.
    const bool same = p == row.clipped_p && q == row.clipped_q;
    const bool swapped = p == row.clipped_q && q == row.clipped_p;
    EXPECT_TRUE(same || swapped) << row.p.x << "," << row.p.y << " gave " << p.x << "," << p.y
                                 << "-" << q.x << "," << q.y;
  }
}

TEST(DrawLine, ColourArgumentsFollowTheColourRule) {
  const int table[][2] = {{-1, 15}, {16, 15}, {256, 0}, {3, 3}};
  for (const auto& drawer : kDrawers) {
    for (const auto& row : table) {
      TestMachine m;
      drawer.draw(m.rt, ScreenPoint{1, 1}, ScreenPoint{1, 1}, 9);
      drawer.draw(m.rt, ScreenPoint{0, 1}, ScreenPoint{4, 1}, row[0]);
      EXPECT_EQ(m.display().pixel(1, 1), row[1]) << drawer.name << " colour " << row[0];
      EXPECT_EQ(m.rt.graphics.drawing_colour, row[1]) << drawer.name << " colour " << row[0];
    }
  }
}

TEST(DrawLine, FarOutEndsOverflowOnlyWhenAQuotientCannotBeFormed) {
  struct Row {
    ScreenPoint a, b;
    bool overflow;
  };
  const Row rows[] = {
      {{-1, -32768}, {0, 32767}, true},          // a 16-bit difference over a 1-bit one
      {{-1, -32768}, {1, 32767}, false},         // over a 2-bit one it fits
      {{-20000, -20000}, {20000, 19999}, true},  // the second stage's dividend is too long
      {{-32768, 0}, {32767, 1}, false},         {{-4096, -4096}, {4095, 4095}, false},
      {{-4096, 4095}, {4095, -4096}, false},    {{4095, -4096}, {-4096, 4000}, false},
  };
  for (const auto& drawer : kDrawers) {
    for (const Row& row : rows) {
      TestMachine m;
      runtime::ErrorInterceptor interceptor(m.rt);
      int error = 0;
      try {
        drawer.draw(m.rt, row.a, row.b, 15);
      } catch (const runtime::InterceptedError& e) {
        error = e.number;
      }
      EXPECT_EQ(error, row.overflow ? 6 : 0) << drawer.name << " " << row.a.x << "," << row.a.y;
      if (row.overflow) {
        EXPECT_EQ(lit_pixels(m.display()), 0) << drawer.name;
      }
    }
  }
}

TEST(DrawLine, SameImageAsTheStepByStepDrawerForRandomLines) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> near(-700, 1300);
  std::uniform_int_distribution<int> far(-4096, 4095);
  std::uniform_int_distribution<int> colour(0, 15);
  TestMachine fast;
  TestMachine reference;
  for (int i = 0; i < 4000; ++i) {
    auto& coordinate = i % 4 == 0 ? far : near;
    const ScreenPoint a{static_cast<std::int16_t>(coordinate(random)),
                        static_cast<std::int16_t>(coordinate(random))};
    ScreenPoint b{static_cast<std::int16_t>(coordinate(random)),
                  static_cast<std::int16_t>(coordinate(random))};
    if (i % 8 == 1) b.y = a.y;  // horizontal
    if (i % 8 == 2) b.x = a.x;  // vertical
    const int c = colour(random);
    draw_line(fast.rt, a, b, c);
    reference_draw_line(reference.rt, a, b, c);
    ASSERT_EQ(fast.display().pixels, reference.display().pixels)
        << "line " << i << ": " << a.x << "," << a.y << "-" << b.x << "," << b.y;
    ASSERT_EQ(fast.display().pixels_written, reference.display().pixels_written) << i;
  }
}

// The clip checked against the step-by-step drawer's own: random views, from a single pixel to
// the whole screen, and ends near them, far off, and at the ends of the 16-bit range, where the
// divider refuses a move. Same pixels, same count written, and overflow in the same lines.
TEST(DrawLine, SameImageAndErrorAsTheStepByStepDrawerInRandomViews) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> left(0, 639);
  std::uniform_int_distribution<int> top(0, 479);
  std::uniform_int_distribution<int> spread(-300, 300);
  std::uniform_int_distribution<int> far(-4096, 4095);
  std::uniform_int_distribution<int> any(-32768, 32767);
  auto point = [&](const runtime::View& v, int kind) {
    const auto near = [&](int low, int high) { return (low + high) / 2 + spread(random); };
    const int x = kind == 0 ? near(v.left, v.right) : kind == 1 ? far(random) : any(random);
    const int y = kind == 0 ? near(v.top, v.bottom) : kind == 1 ? far(random) : any(random);
    return ScreenPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  };
  TestMachine machines[2];
  const LineFn drawers[2] = {fast_line, reference_line};
  for (int i = 0; i < 3000; ++i) {
    runtime::View v;
    v.left = static_cast<std::int16_t>(left(random));
    v.top = static_cast<std::int16_t>(top(random));
    v.right = static_cast<std::int16_t>(std::uniform_int_distribution<int>(v.left, 639)(random));
    v.bottom = static_cast<std::int16_t>(std::uniform_int_distribution<int>(v.top, 479)(random));
    const ScreenPoint a = point(v, i % 3);
    const ScreenPoint b = point(v, i % 5 == 0 ? 2 : 0);
    int errors[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      machines[k].rt.graphics.view = v;
      runtime::ErrorInterceptor interceptor(machines[k].rt);
      try {
        drawers[k](machines[k].rt, a, b, 1 + i % 15);
      } catch (const runtime::InterceptedError& e) {
        errors[k] = e.number;
      }
    }
    const std::string line = "line " + std::to_string(i) + ": " + std::to_string(a.x) + "," +
                             std::to_string(a.y) + "-" + std::to_string(b.x) + "," +
                             std::to_string(b.y) + " in view " + std::to_string(v.left) + "," +
                             std::to_string(v.top) + "-" + std::to_string(v.right) + "," +
                             std::to_string(v.bottom);
    ASSERT_EQ(errors[0], errors[1]) << line;
    ASSERT_EQ(machines[0].display().pixels, machines[1].display().pixels) << line;
    ASSERT_EQ(machines[0].display().pixels_written, machines[1].display().pixels_written) << line;
  }
}

}  // namespace
}  // namespace graphics
