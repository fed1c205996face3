// Whole-number scales, centred pictures, black bars.
#include "frontends/picture/placement.h"

#include <gtest/gtest.h>

#include <string>

namespace frontends::picture {
namespace {

// Checks the three placement functions against tables of window and picture sizes with results
// worked out by hand. The first table covers both branches of place_picture, whole-number scales
// and shrinking; the second shows how place_stage puts the graphics screen's frame in place of the
// picture's own; the last test covers the scale a window opens with.
TEST(PlacePicture, LargestWholeScaleCentred) {
  struct Row {
    int window_w, window_h, w, h;
    Placement expected;
  };
  // For 640 x 480 in 1380 x 1030 both quotients are 2, so the picture is 1280 x 960 and the 100
  // and 70 spare pixels are halved into 50 and 35. An odd remainder rounds down: a 1279 window
  // leaves 639, and the left edge is 319.
  const Row rows[] = {
      {640, 480, 640, 480, {1, 0, 0, 640, 480}},
      {640, 480, 640, 400, {1, 0, 40, 640, 400}},
      {1280, 960, 640, 480, {2, 0, 0, 1280, 960}},
      {1380, 1030, 640, 480, {2, 50, 35, 1280, 960}},
      {1380, 870, 640, 400, {2, 50, 35, 1280, 800}},
      {1279, 2000, 640, 480, {1, 319, 760, 640, 480}},
      {1920, 1200, 320, 400, {3, 480, 0, 960, 1200}},
      // Smaller than the picture: shrunk to fit, the shape kept, still centred.
      {500, 400, 640, 480, {0, 0, 12, 500, 375}},
      {500, 300, 640, 480, {0, 50, 0, 400, 300}},
      {500, 300, 640, 400, {0, 10, 0, 480, 300}},
      {500, 301, 640, 480, {0, 49, 0, 401, 301}},  // 401.33, to the nearest pixel
      {639, 480, 640, 480, {0, 0, 0, 639, 479}},
      {1, 1, 640, 480, {0, 0, 0, 1, 1}},  // never nothing
  };
  for (const Row& r : rows) {
    const Placement p = place_picture(r.window_w, r.window_h, r.w, r.h);
    const std::string row = std::to_string(r.window_w) + "x" + std::to_string(r.window_h);
    EXPECT_EQ(p.scale, r.expected.scale) << row;
    EXPECT_EQ(p.x, r.expected.x) << row;
    EXPECT_EQ(p.y, r.expected.y) << row;
    EXPECT_EQ(p.width, r.expected.width) << row;
    EXPECT_EQ(p.height, r.expected.height) << row;
  }
}

// On the monitor's shape every picture fills the frame of the graphics screen; with square
// pixels it is placed as itself.
TEST(PlaceStage, TheMonitorsFrameOrSquarePixels) {
  struct Row {
    int window_w, window_h, w, h;
    Aspect aspect;
    Placement expected;
  };
  // On the monitor's shape a scale survives only when the frame is the picture at that scale. In
  // 1280 x 960 the frame has scale 2, but 400 * 2 is 800 and not 960, so 640 x 400 text reports 0.
  const Row rows[] = {
      {1280, 960, 640, 400, Aspect::monitor, {0, 0, 0, 1280, 960}},
      {1280, 960, 640, 480, Aspect::monitor, {2, 0, 0, 1280, 960}},
      {1380, 870, 640, 400, Aspect::monitor, {0, 370, 195, 640, 480}},
      {1280, 960, 320, 400, Aspect::monitor, {0, 0, 0, 1280, 960}},
      {1280, 960, 1056, 800, Aspect::monitor, {0, 0, 0, 1280, 960}},
      {500, 300, 640, 400, Aspect::monitor, {0, 50, 0, 400, 300}},
      {1280, 960, 640, 400, Aspect::square, {2, 0, 80, 1280, 800}},
      {500, 300, 640, 400, Aspect::square, {0, 10, 0, 480, 300}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(place_stage(r.window_w, r.window_h, r.w, r.h, r.aspect), r.expected)
        << r.window_w << "x" << r.window_h << " " << r.w << "x" << r.h;
  }
}

TEST(OpeningScale, FitsNineTenthsOfTheDesktop) {
  // The smaller quotient decides, after rounding down: 3840 x 2160 leaves 3456 x 1944, which holds
  // 5 widths but 4 heights, so the scale is 4.
  EXPECT_EQ(opening_scale(1920, 1200, 640, 480), 2);
  EXPECT_EQ(opening_scale(3840, 2160, 640, 480), 4);
  EXPECT_EQ(opening_scale(1366, 768, 640, 480), 1);
  EXPECT_EQ(opening_scale(800, 600, 640, 480), 1);
}

}  // namespace
}  // namespace frontends::picture
