// The text page in the terminal's cells: a frame is the bytes that turn what the terminal shows
// into the new page, redrawing only the cells that changed. Pure: builds bytes, writes nothing.
#ifndef FRONTENDS_TERMINAL_TEXT_VIEW_H_
#define FRONTENDS_TERMINAL_TEXT_VIEW_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

// What a text frame shows: the cells, the cursor, and the colours the 16 attribute colours
// stand for (the DAC colours the palette registers select).
struct TextPage {
  int cols = 0;
  int rows = 0;
  std::vector<platform::TextCell> cells;  // row-major, cols * rows
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_shown = false;
  std::uint16_t cursor_shape = platform::kCursorOff;
  std::array<platform::Rgb8, 16> colours{};
  friend bool operator==(const TextPage&, const TextPage&) = default;
};

struct TextTarget {
  int cols = 80;  // the terminal's size: cells outside it are not drawn
  int rows = 24;
  // 07h is always the terminal's default colours; other attributes are exact colours, or
  // otherwise the terminal's 16 ANSI colours.
  bool truecolor = false;
};

TextPage text_page(const platform::Display& display);

// The bytes that take the terminal from `before` (nothing: unknown, so everything is drawn on a
// cleared screen) to `now`, inside synchronized-output brackets; empty when nothing changed.
// Glyphs go out as Unicode, so no byte of the page is ever sent as a control byte.
std::string text_frame(const TextPage* before, const TextPage& now, const TextTarget& target);

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_TEXT_VIEW_H_
