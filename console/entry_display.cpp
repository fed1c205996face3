// The entry's cells on the text screen, written through the echo rule (every byte as its glyph).
#include "console/entry_display.h"

#include <algorithm>

#include "console/text_screen.h"

namespace console {
namespace {

std::size_t first_difference(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

EntryDisplay::EntryDisplay(runtime::Runtime& rt) : rt_(rt) {
  runtime::TextScreen& s = rt_.screen;
  if (s.col == s.cols + 1) {
    screen_new_line(rt_);
    put_glyph(rt_, ' ');
    set_text_cursor(rt_, s.row, 1);
  }
  origin_row_ = s.row;
  origin_col_ = s.col;
}

EntryDisplay::Cell EntryDisplay::position(std::size_t i) const {
  if (i == 0) return Cell{origin_row_, origin_col_};
  const int cols = rt_.screen.cols;
  const int offset = origin_col_ - 1 + static_cast<int>(i) - 1;
  return Cell{origin_row_ + offset / cols, offset % cols + 2};
}

void EntryDisplay::write(std::uint8_t b) {
  runtime::TextScreen& s = rt_.screen;
  if (s.col == s.cols + 1) {
    if (s.row >= s.rows - 1) --origin_row_;  // the new line scrolls the text area
    screen_new_line(rt_);
  }
  if (s.row >= 1) {
    put_glyph(rt_, b);
  } else {
    ++s.col;  // that row has scrolled off the text area; nothing can be shown there
  }
}

void EntryDisplay::update(std::string_view bytes, std::size_t cursor) {
  const std::size_t first = first_difference(bytes, shown_);
  const std::size_t end = std::max(bytes.size(), shown_.size());
  if (first < end) {
    const Cell from = position(first);
    set_text_cursor(rt_, from.row, from.col);
    for (std::size_t i = first; i < end; ++i) {
      write(i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : std::uint8_t{' '});
    }
    shown_.assign(bytes);
  }
  place_cursor(bytes, cursor);
}

void EntryDisplay::place_cursor(std::string_view bytes, std::size_t cursor) {
  const Cell at = position(cursor);
  set_text_cursor(rt_, at.row, at.col);
  if (at.col != rt_.screen.cols + 1) return;
  // The cursor may not rest on a pending wrap: the wrap is made by writing the cell it moves to.
  write(cursor < bytes.size() ? static_cast<std::uint8_t>(bytes[cursor]) : std::uint8_t{' '});
  set_text_cursor(rt_, rt_.screen.row, 1);
}

}  // namespace console
