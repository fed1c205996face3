// Entering mode 12 in its fixed order, and the graphics state's point and colour operations.
#include "graphics/screen_mode.h"

#include <algorithm>
#include <array>

#include "runtime/adapter.h"
#include "runtime/errors.h"
#include "runtime/label_row.h"

namespace graphics {
namespace {

using platform::Rgb6;

constexpr std::array<Rgb6, 16> kPalette = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

constexpr std::array<std::uint8_t, 17> kPaletteRegisters = {0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                            9, 10, 11, 12, 13, 14, 15, 16};

void load_palette(platform::VideoBios& video) {
  video.set_dac_register(16, Rgb6{0, 0, 0});
  video.set_palette_registers(kPaletteRegisters);
  video.set_dac_block(0, kPalette);
}

// The text grid keeps 30 or 60 rows; any other count becomes 30.
int grid_rows(int rows) { return rows == 30 || rows == 60 ? rows : 30; }

}  // namespace

void set_screen_mode(runtime::Runtime& rt, int mode) {
  platform::Machine& m = rt.machine;
  platform::VideoBios& video = m.video();
  if (m.bios().equipment != rt.startup.adapter.equipment_seen) runtime::examine_adapter(rt);
  if (m.display().graphics()) return;
  rt.screen.screen_used = true;
  if (m.display().cursor_shape != platform::kCursorOff) video.set_cursor_type(platform::kCursorOff);
  // Mode 12 is the only graphics mode this runtime offers.
  if (mode != 12 || !rt.startup.adapter.mode12_available) runtime::raise_error(rt, 5);

  runtime::GraphicsState& g = rt.graphics;
  g.foreground_colour = 15;
  g.drawing_colour = 15;
  const int rows = grid_rows(rt.screen.rows);
  rt.screen.cols = 80;
  rt.screen.rows = rows;
  video.set_video_mode(platform::VideoMode{platform::kGraphicsMode, 80, 30});
  if (rows == 60) video.load_8x8_graphics_set(60);
  video.display().text_colour = g.foreground_colour;
  video.set_cursor_type(platform::kCursorOff);

  video.set_cursor_position(0, 0);
  rt.screen.row = 1;
  rt.screen.col = 1;
  runtime::redraw_label_row(rt, rt.screen.label_line_shown ? g.foreground_colour : 0);
  g.line_style = 0xFFFF;
  g.view = runtime::View{};
  g.view_origin = ScreenPoint{};
  g.last_point =
      ScreenPoint{static_cast<std::int16_t>(g.view.left + (g.view.right - g.view.left + 1) / 2),
                  static_cast<std::int16_t>(g.view.top + (g.view.bottom - g.view.top + 1) / 2)};
  load_palette(video);
  video.set_active_page(0);
  rt.screen.row = m.display().cursor_row + 1;
  rt.screen.col = m.display().cursor_col + 1;
}

void plot_pixel(runtime::Runtime& rt, ScreenPoint p) {
  platform::Display& d = rt.machine.video().display();
  d.pixel(p.x, p.y) = rt.graphics.drawing_colour;
  ++d.pixels_written;
}

void fill_span(runtime::Runtime& rt, ScreenPoint p, int n) {
  platform::Display& d = rt.machine.video().display();
  auto row = d.pixels.begin() + p.y * platform::kScreenWidth + p.x;
  std::fill(row, row + n, rt.graphics.drawing_colour);
  d.pixels_written += static_cast<std::uint64_t>(n);
}

}  // namespace graphics
