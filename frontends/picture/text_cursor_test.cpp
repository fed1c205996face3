// The cursor's scan lines for the two shapes of the line editor, in both cell heights.
#include "frontends/picture/text_cursor.h"

#include <gtest/gtest.h>

#include "platform/screen_image.h"

namespace frontends::picture {
namespace {

// The pixel rows of the cell at (row, col) that differ from the picture without a cursor.
std::vector<int> cursor_lines(const platform::Display& d, int row, int col) {
  // Both pictures come from one drawing of the page, so a pixel that differs can only be the
  // cursor's.
  const platform::IndexedImage plain = platform::screen_image(d);
  platform::IndexedImage drawn = plain;
  draw_text_cursor(d, drawn);
  std::vector<int> lines;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      const auto at = static_cast<std::size_t>(y * drawn.width + x);
      if (drawn.pixels[at] == plain.pixels[at]) continue;
      EXPECT_EQ(y / d.char_height, row);
      EXPECT_EQ(x / 8, col);
      EXPECT_EQ(drawn.pixels[at], 0x0E) << "the colour of the character under the cursor";
      // The scan goes row by row, so the eight pixels of one cursor line come together and
      // comparing with the last entry is enough to note the line once.
      if (lines.empty() || lines.back() != y % d.char_height) lines.push_back(y % d.char_height);
    }
  }
  return lines;
}

TEST(TextCursor, ShapesInEightAndSixteenLineCells) {
  struct Row {
    const char* what;
    std::uint16_t shape;
    int char_height;
    std::vector<int> lines;
  };
  // The shape's high byte is its first line and the low byte its last, in eighths of the cell. For
  // 0x0407 in a 16-line cell, drawing runs from 4 * 16 / 8 = 8 up to, but not including, (7 + 1) *
  // 16 / 8 = 16.
  const Row rows[] = {
      {"underline (overwrite)", 0x0707, 16, {14, 15}},
      {"lower half (insert)", 0x0407, 16, {8, 9, 10, 11, 12, 13, 14, 15}},
      {"underline, 8 x 8 cells", 0x0707, 8, {7}},
      {"lower half, 8 x 8 cells", 0x0407, 8, {4, 5, 6, 7}},
      {"the start-up shape", platform::kDefaultCursor, 16, {12, 13, 14, 15}},
      {"hidden", platform::kCursorOff, 16, {}},
      {"start below end", 0x0703, 16, {}},
  };
  for (const Row& r : rows) {
    platform::Display d;
    d.char_height = r.char_height;
    // 50 rows of 8 lines and 25 rows of 16 both make a page 400 lines high.
    d.mode.rows = r.char_height == 8 ? 50 : 25;
    // Attribute 0x1E has foreground 14 on background 1, so a cursor drawn in the foreground colour
    // stands out from the blank cell.
    d.cells.assign(static_cast<std::size_t>(80 * d.mode.rows), platform::TextCell{' ', 0x1E});
    d.cursor_row = 3;
    d.cursor_col = 33;
    d.cursor_shape = r.shape;
    EXPECT_EQ(cursor_lines(d, 3, 33), r.lines) << r.what;
  }
}

TEST(TextCursor, NoneInGraphicsMode) {
  platform::Display d;
  d.mode = {platform::kGraphicsMode, 80, 30};
  // The first table shows this shape as visible in a text mode, so the shape is not what hides the
  // cursor here.
  d.cursor_shape = 0x0707;
  EXPECT_FALSE(text_cursor_shown(d));
}

}  // namespace
}  // namespace frontends::picture
