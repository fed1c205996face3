// The cursor shape's scan lines are counted in an 8-line cell; taller cells stretch them.
#include "frontends/picture/text_cursor.h"

#include <algorithm>

namespace frontends::picture {
namespace {

constexpr int kShapeLines = 8;

int shape_start(const platform::Display& d) { return (d.cursor_shape >> 8) & 0x1F; }
int shape_end(const platform::Display& d) { return d.cursor_shape & 0x1F; }

}  // namespace

bool text_cursor_shown(const platform::Display& d) {
  const bool on_screen = d.cursor_row >= 0 && d.cursor_row < d.mode.rows && d.cursor_col >= 0 &&
                         d.cursor_col < d.mode.cols;
  // A start line below the end line or below the cell shows nothing on a VGA.
  return !d.graphics() && !d.cursor_hidden() && on_screen && shape_start(d) <= shape_end(d) &&
         shape_start(d) < kShapeLines;
}

void draw_text_cursor(const platform::Display& d, platform::IndexedImage& image) {
  if (!text_cursor_shown(d)) return;
  const int first = shape_start(d) * d.char_height / kShapeLines;
  const int last = std::min(shape_end(d) + 1, kShapeLines) * d.char_height / kShapeLines;
  const auto colour = static_cast<std::uint8_t>(d.cell(d.cursor_row, d.cursor_col).attr & 0x0F);
  for (int line = first; line < last; ++line) {
    const int y = d.cursor_row * d.char_height + line;
    for (int x = d.cursor_col * 8; x < d.cursor_col * 8 + 8; ++x) {
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
    }
  }
}

}  // namespace frontends::picture
