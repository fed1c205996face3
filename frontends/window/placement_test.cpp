// Whole-number scales, centred pictures, black bars.
#include "frontends/window/placement.h"

#include <gtest/gtest.h>

namespace frontends {
namespace {

TEST(PlacePicture, LargestWholeScaleCentred) {
  struct Row {
    int window_w, window_h, w, h;
    Placement expected;
  };
  const Row rows[] = {
      {640, 480, 640, 480, {1, 0, 0}},
      {640, 480, 640, 400, {1, 0, 40}},
      {1280, 960, 640, 480, {2, 0, 0}},
      {1380, 1030, 640, 480, {2, 50, 35}},
      {1380, 870, 640, 400, {2, 50, 35}},
      {1279, 2000, 640, 480, {1, 319, 760}},
      {1920, 1200, 320, 400, {3, 480, 0}},
      {500, 400, 640, 480, {1, -70, -40}},  // too small: cropped, still centred
  };
  for (const Row& r : rows) {
    const Placement p = place_picture(r.window_w, r.window_h, r.w, r.h);
    EXPECT_EQ(p.scale, r.expected.scale) << r.window_w << "x" << r.window_h;
    EXPECT_EQ(p.x, r.expected.x) << r.window_w << "x" << r.window_h;
    EXPECT_EQ(p.y, r.expected.y) << r.window_w << "x" << r.window_h;
  }
}

TEST(OpeningScale, FitsNineTenthsOfTheDesktop) {
  EXPECT_EQ(opening_scale(1920, 1200, 640, 480), 2);
  EXPECT_EQ(opening_scale(3840, 2160, 640, 480), 4);
  EXPECT_EQ(opening_scale(1366, 768, 640, 480), 1);
  EXPECT_EQ(opening_scale(800, 600, 640, 480), 1);
}

}  // namespace
}  // namespace frontends
