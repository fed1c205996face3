// Graphics mode 12 (640 x 480, 16 colours): entering it, and the small operations on the graphics
// state that line and circle drawing are built from.
#ifndef GRAPHICS_SCREEN_MODE_H_
#define GRAPHICS_SCREEN_MODE_H_

#include <cstdint>

#include "runtime/runtime.h"

namespace graphics {

using runtime::ScreenPoint;

// Switches the display to mode 12; raises error 5 when the display cannot show it (or for any
// other mode). A second call changes nothing.
void set_screen_mode(runtime::Runtime& rt, int mode);

// The small state operations below run for every line and circle, so they are inline.

// The point's screen position: the view origin added in 16 bits.
inline ScreenPoint screen_position(const runtime::GraphicsState& g, std::int16_t x,
                                   std::int16_t y) {
  return ScreenPoint{static_cast<std::int16_t>(x + g.view_origin.x),
                     static_cast<std::int16_t>(y + g.view_origin.y)};
}

// The point's screen position, which becomes the last point.
inline ScreenPoint place_point(runtime::Runtime& rt, std::int16_t x, std::int16_t y) {
  rt.graphics.last_point = screen_position(rt.graphics, x, y);
  return rt.graphics.last_point;
}

// -1 is the foreground colour; otherwise the low 8 bits count and values above 15 give 15.
inline void set_drawing_colour(runtime::Runtime& rt, int colour) {
  runtime::GraphicsState& g = rt.graphics;
  const int low = colour & 0xFF;
  g.drawing_colour =
      colour == -1 ? g.foreground_colour : static_cast<std::uint8_t>(low < 15 ? low : 15);
}

inline bool point_in_view(const runtime::GraphicsState& g, ScreenPoint p) {
  return p.x >= g.view.left && p.x <= g.view.right && p.y >= g.view.top && p.y <= g.view.bottom;
}

// REQUIRES: `p` lies in the view.
void plot_pixel(runtime::Runtime& rt, ScreenPoint p);
// The pixels (x, y) to (x + n - 1, y). REQUIRES: n >= 1, both ends in the view.
void fill_span(runtime::Runtime& rt, ScreenPoint p, int n);

}  // namespace graphics

#endif  // GRAPHICS_SCREEN_MODE_H_
