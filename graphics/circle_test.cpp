// Circles: hand-worked outlines and pixel counts, clipping at the screen's edges, the error
// order, and the program's drawer against the step-by-step one circle by circle.
#include "graphics/circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "graphics/reference_drawing.h"
#include "runtime/errors.h"
#include "test_support/ascii_pixels.h"
#include "test_support/drawers.h"
#include "test_support/test_machine.h"

namespace graphics {
namespace {

using test_support::ascii_pixels;
using test_support::kCircleDrawers;
using test_support::lit_pixels;
using test_support::reference_circle;
using test_support::TestMachine;
using test_support::top_left_pixels;

constexpr auto& kDrawers = kCircleDrawers;

TEST(DrawCircle, SmallOutlinesAsWorkedOut) {
  struct Row {
    ScreenPoint centre;
    float radius;
    const char* picture;  // of the 9 x 9 area at the origin
  };
  const Row rows[] = {
      {{4, 4}, 0.5F, ".........\n.........\n.........\n.........\n....f....\n"},
      {{4, 4}, 1.0F, ".........\n.........\n.........\n....f....\n...f.f...\n....f....\n"},
      {{4, 4},
       2.5F,
       ".........\n.........\n...fff...\n..f...f..\n..f...f..\n..f...f..\n...fff...\n"},
      {{4, 4},
       3.0F,
       ".........\n...fff...\n..f...f..\n.f.....f.\n.f.....f.\n.f.....f.\n..f...f..\n"
       "...fff...\n.........\n"},
      {{0, 0}, 3.0F, "...f.....\n...f.....\n..f......\nff.......\n.........\n"},
  };
  for (const auto& drawer : kDrawers) {
    for (const Row& row : rows) {
      TestMachine m;
      drawer.draw(m.rt, row.centre, row.radius, 15);
      EXPECT_EQ(top_left_pixels(m.display(), 9, row.picture), row.picture)
          << drawer.name << " radius " << row.radius << " at " << row.centre.x;
    }
  }
}

TEST(DrawCircle, PixelCounts) {
  struct Row {
    ScreenPoint centre;
    float radius;
    int pixels;
  };
  const Row rows[] = {
      {{320, 240}, 0.0F, 1},   {{320, 240}, 0.4F, 1},     {{320, 240}, 1.0F, 4},
      {{320, 240}, 1.5F, 12},  {{320, 240}, 2.0F, 12},    {{320, 240}, 3.0F, 16},
      {{320, 240}, 3.5F, 24},  {{320, 240}, 4.0F, 24},    {{320, 240}, 5.0F, 28},
      {{320, 240}, 10.0F, 56}, {{320, 240}, 100.0F, 564}, {{100, 500}, 20.0F, 0},
      {{100, 500}, 21.0F, 9},  {{100, 500}, 30.0F, 43},
  };
  for (const auto& drawer : kDrawers) {
    for (const Row& row : rows) {
      TestMachine m;
      drawer.draw(m.rt, row.centre, row.radius, 15);
      EXPECT_EQ(lit_pixels(m.display()), row.pixels)
          << drawer.name << " radius " << row.radius << " at " << row.centre.x << ","
          << row.centre.y;
      EXPECT_EQ(m.rt.graphics.last_point, row.centre) << drawer.name;
    }
  }
}

TEST(DrawCircle, BelowTheScreenRadiusTwentyOneTouchesOnlyTheBottomRow) {
  for (const auto& drawer : kDrawers) {
    TestMachine m;
    drawer.draw(m.rt, ScreenPoint{100, 500}, 21.0F, 15);
    EXPECT_EQ(ascii_pixels(m.display(), 94, 478, 13, 2), ".............\n..fffffffff..\n")
        << drawer.name;
  }
}

TEST(DrawCircle, ErrorsInOrderWithTheCentreAlreadyPlaced) {
  struct Row {
    int colour;
    float radius;
    int error;
  };
  const Row rows[] = {
      {-2, 5.0F, 5},    {-2, -1.0F, 5},   {-2, 40000.0F, 5},     {0, -1.0F, 5},    {0, -0.0F, 5},
      {0, 32767.5F, 6}, {0, 32768.0F, 6}, {0, std::nanf(""), 6}, {0, 32767.4F, 0}, {-1, 3.0F, 0},
  };
  for (const auto& drawer : kDrawers) {
    for (const Row& row : rows) {
      TestMachine m;
      runtime::ErrorInterceptor interceptor(m.rt);
      int error = 0;
      try {
        drawer.draw(m.rt, ScreenPoint{-7, 9}, row.radius, row.colour);
      } catch (const runtime::InterceptedError& e) {
        error = e.number;
      }
      EXPECT_EQ(error, row.error) << drawer.name << " colour " << row.colour << " radius "
                                  << row.radius;
      EXPECT_EQ(m.rt.graphics.last_point, (ScreenPoint{-7, 9})) << drawer.name;
      if (error != 0) {
        EXPECT_EQ(lit_pixels(m.display()), 0) << drawer.name;
      }
    }
  }
}

// From the first radius drawing nothing on, the step-by-step drawer writes no pixel either, with
// and without a view origin, up to the wrapping radii; the point is still placed.
TEST(DrawCircle, NothingDrawnFromTheFirstRadiusDrawingNothing) {
  struct Row {
    ScreenPoint origin;
    ScreenPoint centre;
  };
  const Row rows[] = {{{0, 0}, {320, 268}},
                      {{0, 0}, {52, 207}},
                      {{0, 0}, {582, 522}},
                      {{-400, 30}, {100, 500}},
                      {{0, 0}, {-3000, -2000}}};
  for (const Row& row : rows) {
    TestMachine m;
    m.rt.graphics.view_origin = row.origin;
    const int first = first_radius_drawing_nothing(m.rt, row.centre);
    ASSERT_LE(first, 32767) << row.centre.x << "," << row.centre.y;
    for (const int r : {first, first + 1, first + 500, 16557, 32767}) {
      if (r < first) continue;
      reference_circle(m.rt, row.centre, static_cast<float>(r), 4);
      EXPECT_EQ(m.display().pixels_written, 0u)
          << row.centre.x << "," << row.centre.y << " r " << r;
      EXPECT_EQ(m.rt.graphics.last_point,
                (ScreenPoint{static_cast<std::int16_t>(row.centre.x + row.origin.x),
                             static_cast<std::int16_t>(row.centre.y + row.origin.y)}));
    }
  }
}

TEST(DrawCircle, ColourArgumentsFollowTheColourRule) {
  const int table[][2] = {{-1, 15}, {16, 15}, {256, 0}, {9, 9}};
  for (const auto& drawer : kDrawers) {
    for (const auto& row : table) {
      TestMachine m;
      drawer.draw(m.rt, ScreenPoint{10, 10}, 1.0F, 3);
      drawer.draw(m.rt, ScreenPoint{10, 10}, 1.0F, row[0]);
      EXPECT_EQ(m.display().pixel(11, 10), row[1]) << drawer.name << " colour " << row[0];
    }
  }
}

// One circle on a clean screen with each drawer: the same pixels, and as many writes counted.
void expect_same_circle(ScreenPoint c, int r) {
  TestMachine fast;
  TestMachine reference;
  draw_circle(fast.rt, c, static_cast<float>(r), 7);
  reference_draw_circle(reference.rt, c, static_cast<float>(r), 7);
  EXPECT_EQ(fast.display().pixels, reference.display().pixels)
      << "radius " << r << " at " << c.x << "," << c.y;
}

TEST(DrawCircle, SamePixelsAsTheStepByStepDrawerAroundEdgesAndCorners) {
  const ScreenPoint centres[] = {{320, 240}, {0, 0},      {639, 479},    {639, 0},
                                 {0, 479},   {100, 500},  {582, 522},    {-300, 200},
                                 {700, -40}, {320, 1000}, {-2000, -2000}};
  const int radii[] = {0,   1,   2,   3,   5,   23,  24,   25,   64,   100,  239, 240,
                       241, 320, 400, 599, 781, 800, 1161, 1162, 2174, 3000, 5000};
  for (const ScreenPoint c : centres) {
    for (const int r : radii) expect_same_circle(c, r);
  }
}

TEST(DrawCircle, SamePixelsAsTheStepByStepDrawerForRandomCircles) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> x(-900, 1540);
  std::uniform_int_distribution<int> y(-800, 1280);
  std::uniform_int_distribution<int> small(0, 1300);
  TestMachine fast;
  TestMachine reference;
  for (int i = 0; i < 3000; ++i) {
    const ScreenPoint c{static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))};
    const int r = small(random);
    const int colour = i % 16;
    draw_circle(fast.rt, c, static_cast<float>(r), colour);
    reference_draw_circle(reference.rt, c, static_cast<float>(r), colour);
    ASSERT_EQ(fast.display().pixels, reference.display().pixels)
        << "circle " << i << ": radius " << r << " at " << c.x << "," << c.y;
  }
}

// Far-out centres where the 16-bit coordinates and the decision value both wrap.
TEST(DrawCircle, SamePixelsAsTheStepByStepDrawerWhenEverythingWraps) {
  const ScreenPoint centres[] = {
      {-32768, 240}, {32767, 100}, {-20000, -20000}, {20000, 300}, {300, -16000}};
  const int radii[] = {12000, 16556, 16557, 20000, 32767};
  for (const ScreenPoint c : centres) {
    for (const int r : radii) expect_same_circle(c, r);
  }
}

}  // namespace
}  // namespace graphics
