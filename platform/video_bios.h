// The video BIOS services the program uses, acting on the Display: mode set, cursor, scrolling,
// character output (text cells, or glyphs drawn into the pixel store in mode 12h), palette and
// DAC loads, the 8 x 8 character set, and the functionality query.
#ifndef PLATFORM_VIDEO_BIOS_H_
#define PLATFORM_VIDEO_BIOS_H_

#include <cstdint>
#include <span>

#include "platform/display.h"

namespace platform {

class VideoBios {
 public:
  explicit VideoBios(Adapter adapter, VideoMode start);

  Display& display() { return display_; }
  const Display& display() const { return display_; }

  // Function 00h: switches mode, clears the screen, homes the cursor, loads the mode's default
  // palette. Text modes get 8 x 8 cells above 30 rows.
  void set_video_mode(VideoMode mode);
  // Function 11h/23h in mode 12h: the 8 x 8 set for a grid of `rows` rows.
  void load_8x8_graphics_set(int rows);
  void set_cursor_type(std::uint16_t shape);   // function 01h
  void set_cursor_position(int row, int col);  // function 02h, 0-based
  // Function 06h: scrolls the window up by `lines` (0 clears it), filling with blanks in `attr`.
  void scroll_up(int lines, std::uint8_t attr, int top, int left, int bottom, int right);
  // Function 09h: writes `count` copies of `ch` from the cursor on, the cursor staying put. In
  // mode 12h `attr` is the colour of the glyph's pixels; the rest of the cell becomes colour 0.
  void write_char_attr(std::uint8_t ch, std::uint8_t attr, int count);
  // Function 0Eh: teletype output of one byte with CR, LF and BS acted on, wrapping and
  // scrolling the whole screen; `colour` draws the glyph in mode 12h. BEL is the caller's.
  void teletype(std::uint8_t ch, std::uint8_t colour);
  void set_palette_registers(std::span<const std::uint8_t, 17> registers);  // 10h/02h
  void set_dac_register(int index, Rgb6 value);                             // 10h/10h
  void set_dac_block(int first, std::span<const Rgb6> values);              // 10h/12h
  void set_active_page(int page);                                           // function 05h
  // Function 1Bh: true when the adapter answers the query; then `static_byte2` is byte 2 of the
  // static functionality table (bit 2: mode 12h supported).
  bool functionality_query(std::uint8_t& static_byte2) const;

  // Marks a direct change of the pixel store or the text page, made outside these services.
  void touch() { ++display_.generation; }

 private:
  void draw_glyph(int row, int col, std::uint8_t ch, std::uint8_t colour);
  void scroll_pixels_up(int lines, int top, int bottom);

  Display display_;
};

// The pixel rows of a character cell in a text mode of `rows` rows: 8 above 30 rows, else 16.
int text_char_height(int rows);

// The default palette registers of the 16-colour modes, the border register last.
std::span<const std::uint8_t, 17> default_palette_registers();

}  // namespace platform

#endif  // PLATFORM_VIDEO_BIOS_H_
