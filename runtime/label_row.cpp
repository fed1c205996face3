// The label line: W div 8 labels of 8 columns, each showing only its number, since no function
// key has a text assigned.
#include "runtime/label_row.h"

#include <string>

namespace runtime {

void redraw_label_row(Runtime& rt, std::uint8_t attr) {
  platform::VideoBios& video = rt.machine.video();
  const int cols = rt.screen.cols;
  std::string row(static_cast<std::size_t>(cols), ' ');
  if (rt.screen.label_line_shown) {
    for (int k = 1; k <= cols / 8; ++k) {
      const std::string number = std::to_string(k);
      row.replace(static_cast<std::size_t>((k - 1) * 8), number.size(), number);
    }
  }
  const platform::Display& d = video.display();
  const int saved_row = d.cursor_row;
  const int saved_col = d.cursor_col;
  for (int col = 0; col < cols; ++col) {
    video.set_cursor_position(rt.screen.rows - 1, col);
    video.write_char_attr(static_cast<std::uint8_t>(row[static_cast<std::size_t>(col)]), attr, 1);
  }
  video.set_cursor_position(saved_row, saved_col);
}

}  // namespace runtime
