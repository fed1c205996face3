// The text screen of the text stage: clearing, the output rules for bytes and texts, new lines
// that scroll only the text area (rows 1 to H - 1), the bell, and redirected standard output.
#ifndef CONSOLE_TEXT_SCREEN_H_
#define CONSOLE_TEXT_SCREEN_H_

#include <cstdint>
#include <string_view>

#include "runtime/runtime.h"

namespace console {

inline constexpr std::uint8_t kTextAttr = 0x07;

void clear_text_screen(runtime::Runtime& rt);
// Writes one byte at the cursor: 13 is a new line; a pending wrap is made first. With standard
// output redirected the byte goes there instead, 13 as 13, 10.
void put_char(runtime::Runtime& rt, std::uint8_t b);
void put_text(runtime::Runtime& rt, std::string_view text);
void new_line(runtime::Runtime& rt);
void sound_bell(runtime::Runtime& rt);

// Screen-only output for the line editor, whatever standard output is: `put_glyph` shows any
// byte as its glyph (control bytes are never acted on); `screen_new_line` is the new line.
void put_glyph(runtime::Runtime& rt, std::uint8_t b);
void screen_new_line(runtime::Runtime& rt);
// Moves the output cursor (1-based; col may be cols + 1, a pending wrap).
void set_text_cursor(runtime::Runtime& rt, int row, int col);

}  // namespace console

#endif  // CONSOLE_TEXT_SCREEN_H_
