// Entering mode 12 from the text screens, a second entry, refusal on other adapters, and the
// point and colour operations.
#include "graphics/screen_mode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/errors.h"
#include "test_support/test_machine.h"

namespace graphics {
namespace {

using test_support::TestMachine;

platform::MachineConfig text_mode(int cols, int rows) {
  platform::MachineConfig config;
  config.text_cols = cols;
  config.text_rows = rows;
  return config;
}

TEST(SetScreenMode, FromTheStartScreenSetsUpTheWholeGraphicsState) {
  TestMachine m(text_mode(80, 25));
  const platform::Display& d = m.display();
  const runtime::GraphicsState& g = m.rt.graphics;
  EXPECT_TRUE(d.graphics());
  EXPECT_TRUE(std::all_of(d.pixels.begin(), d.pixels.end(), [](auto p) { return p == 0; }));
  EXPECT_EQ(g.last_point, (ScreenPoint{320, 240}));
  EXPECT_EQ(g.drawing_colour, 15);
  EXPECT_EQ(g.foreground_colour, 15);
  EXPECT_EQ(g.line_style, 0xFFFF);
  EXPECT_EQ(g.view_origin, (ScreenPoint{0, 0}));
  EXPECT_EQ(g.view.left, 0);
  EXPECT_EQ(g.view.top, 0);
  EXPECT_EQ(g.view.right, 639);
  EXPECT_EQ(g.view.bottom, 479);
  EXPECT_EQ(m.rt.screen.cols, 80);
  EXPECT_EQ(m.rt.screen.rows, 30);
  EXPECT_EQ(m.rt.screen.row, 1);
  EXPECT_EQ(m.rt.screen.col, 1);
  EXPECT_EQ(d.cursor_shape, platform::kCursorOff);
  EXPECT_EQ(d.active_page, 0);
}

TEST(SetScreenMode, LoadsThePaletteAndTheDac) {
  TestMachine m;
  const platform::Display& d = m.display();
  for (int c = 0; c <= 16; ++c) EXPECT_EQ(d.palette[static_cast<std::size_t>(c)], c) << c;
  struct Row {
    int colour;
    platform::Rgb6 rgb;
  };
  const Row rows[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}},    {6, {42, 21, 0}},
                      {7, {42, 42, 42}},  {8, {21, 21, 21}},  {9, {21, 21, 63}},
                      {14, {63, 63, 21}}, {15, {63, 63, 63}}, {16, {0, 0, 0}}};
  for (const Row& row : rows) {
    EXPECT_EQ(d.dac[static_cast<std::size_t>(row.colour)], row.rgb) << row.colour;
  }
}

TEST(SetScreenMode, KeepsThirtyOrSixtyRowsAndOtherwiseGivesThirty) {
  struct Row {
    int cols, rows, grid_rows, cell_height;
  };
  const Row rows[] = {{80, 60, 60, 8},  {80, 30, 30, 16}, {40, 30, 30, 16},
                      {80, 25, 30, 16}, {80, 50, 30, 16}, {40, 25, 30, 16}};
  for (const Row& row : rows) {
    TestMachine m(text_mode(row.cols, row.rows));
    EXPECT_EQ(m.rt.screen.rows, row.grid_rows) << row.cols << "x" << row.rows;
    EXPECT_EQ(m.rt.screen.cols, 80) << row.cols << "x" << row.rows;
    EXPECT_EQ(m.display().mode.rows, row.grid_rows) << row.cols << "x" << row.rows;
    EXPECT_EQ(m.display().char_height, row.cell_height) << row.cols << "x" << row.rows;
  }
}

TEST(SetScreenMode, SecondCallChangesNothing) {
  TestMachine m;
  place_point(m.rt, 5, 6);
  set_drawing_colour(m.rt, 3);
  plot_pixel(m.rt, ScreenPoint{5, 6});
  const auto generation = m.display().generation;
  set_screen_mode(m.rt, 12);
  EXPECT_EQ(m.display().pixel(5, 6), 3);
  EXPECT_EQ(m.rt.graphics.last_point, (ScreenPoint{5, 6}));
  EXPECT_EQ(m.rt.graphics.drawing_colour, 3);
  EXPECT_EQ(m.display().generation, generation);
}

TEST(SetScreenMode, RefusedWithoutModeTwelveLeavingTheTextScreenWithHiddenCursor) {
  for (const auto adapter : {platform::Adapter::ega, platform::Adapter::mono}) {
    platform::MachineConfig config;
    config.adapter = adapter;
    TestMachine m(config, false);
    runtime::ErrorInterceptor interceptor(m.rt);
    try {
      set_screen_mode(m.rt, 12);
      ADD_FAILURE() << "no error on adapter " << static_cast<int>(adapter);
    } catch (const runtime::InterceptedError& e) {
      EXPECT_EQ(e.number, 5);
    }
    EXPECT_FALSE(m.display().graphics());
    EXPECT_EQ(m.display().cursor_shape, platform::kCursorOff);
  }
}

TEST(SetDrawingColour, MinusOneIsTheForegroundAndOnlyTheLowByteCounts) {
  TestMachine m;
  const int table[][2] = {{-1, 15}, {0, 0},    {15, 15}, {16, 15},    {255, 15},
                          {256, 0}, {271, 15}, {-2, 15}, {-32768, 0}, {7, 7}};
  for (const auto& row : table) {
    set_drawing_colour(m.rt, row[0]);
    EXPECT_EQ(m.rt.graphics.drawing_colour, row[1]) << row[0];
  }
}

TEST(PlacePoint, GivesTheScreenPositionAndMakesItTheLastPoint) {
  TestMachine m;
  struct Row {
    std::int16_t x, y;
    bool in_view;
  };
  const Row rows[] = {
      {-5, 700, false}, {639, 479, true}, {640, 479, false}, {0, 0, true}, {0, -1, false}};
  for (const Row& row : rows) {
    const ScreenPoint p = place_point(m.rt, row.x, row.y);
    EXPECT_EQ(p, (ScreenPoint{row.x, row.y}));
    EXPECT_EQ(m.rt.graphics.last_point, p);
    EXPECT_EQ(point_in_view(m.rt.graphics, p), row.in_view) << row.x << "," << row.y;
  }
}

}  // namespace
}  // namespace graphics
