// Keeps the screen showing the entry from its origin on: each update rewrites only from the first
// cell that differs, blanks what is left of a longer earlier entry, and leaves the cursor on the
// cell of the cursor index, never in a pending wrap. Tracks the origin as the text area scrolls.
#ifndef CONSOLE_ENTRY_DISPLAY_H_
#define CONSOLE_ENTRY_DISPLAY_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace console {

class EntryDisplay {
 public:
  // The entry starts at the output cursor; a pending wrap is made first, onto a blank cell.
  explicit EntryDisplay(runtime::Runtime& rt);

  void update(std::string_view bytes, std::size_t cursor);

 private:
  struct Cell {
    int row;
    int col;  // cols + 1: a pending wrap after the previous cell
  };
  // Where index `i` of the entry goes: after index i - 1, so at a row's end a pending wrap.
  Cell position(std::size_t i) const;
  // Writes one glyph at the output cursor, following the origin when the new line scrolls.
  void write(std::uint8_t b);
  void place_cursor(std::string_view bytes, std::size_t cursor);

  runtime::Runtime& rt_;
  int origin_row_;  // below 1 once the entry's first row has scrolled away
  int origin_col_;
  std::string shown_;  // the entry as the screen shows it
};

}  // namespace console

#endif  // CONSOLE_ENTRY_DISPLAY_H_
