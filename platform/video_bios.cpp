// Video BIOS services on the Display.
#include "platform/video_bios.h"

#include <algorithm>
#include <cassert>

#include "platform/font.h"

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 17> kDefaultPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                          0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                          0x3C, 0x3D, 0x3E, 0x3F, 0x00};

// The DAC after a mode set: the 64 colours of the six-bit rgbRGB palette.
Rgb6 default_dac(int i) {
  auto level = [i](int low_bit, int high_bit) {
    return static_cast<std::uint8_t>(((i >> low_bit) & 1) * 42 + ((i >> high_bit) & 1) * 21);
  };
  return Rgb6{level(2, 5), level(1, 4), level(0, 3)};
}

}  // namespace

int text_char_height(int rows) { return rows > 30 ? 8 : 16; }

std::span<const std::uint8_t, 17> default_palette_registers() { return kDefaultPalette; }

VideoBios::VideoBios(Adapter adapter, VideoMode start) {
  display_.adapter = adapter;
  set_video_mode(start);
}

void VideoBios::set_video_mode(VideoMode mode) {
  Display& d = display_;
  d.mode = mode;
  if (d.graphics()) {
    d.mode.cols = 80;
    d.mode.rows = 30;
    d.char_height = 16;
  } else {
    d.char_height = text_char_height(mode.rows);
  }
  d.cells.assign(static_cast<std::size_t>(d.mode.cols * d.mode.rows), TextCell{});
  // The pixel store is seen only in mode 12h, and setting that mode clears it: a text mode, which
  // shows its cells alone, leaves the store as it is.
  if (d.graphics()) std::fill(d.pixels.begin(), d.pixels.end(), std::uint8_t{0});
  d.cursor_row = 0;
  d.cursor_col = 0;
  d.cursor_shape = kDefaultCursor;
  d.active_page = 0;
  d.palette = kDefaultPalette;
  for (int i = 0; i < 256; ++i)
    d.dac[static_cast<std::size_t>(i)] = i < 64 ? default_dac(i) : Rgb6{};
  touch();
}

void VideoBios::load_8x8_graphics_set(int rows) {
  assert(display_.graphics());
  display_.mode.rows = rows;
  display_.char_height = kScreenHeight / rows;
  display_.cells.assign(static_cast<std::size_t>(display_.mode.cols * rows), TextCell{});
  touch();
}

void VideoBios::set_cursor_type(std::uint16_t shape) {
  display_.cursor_shape = shape;
  touch();
}

void VideoBios::set_cursor_position(int row, int col) {
  display_.cursor_row = std::clamp(row, 0, display_.mode.rows - 1);
  display_.cursor_col = std::clamp(col, 0, display_.mode.cols - 1);
  touch();
}

void VideoBios::scroll_up(int lines, std::uint8_t attr, int top, int left, int bottom, int right) {
  Display& d = display_;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  if (d.graphics()) {
    scroll_pixels_up(lines, top, bottom);
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      d.cell(row, col) = row + lines <= bottom ? d.cell(row + lines, col) : TextCell{' ', attr};
    }
  }
  touch();
}

void VideoBios::scroll_pixels_up(int lines, int top, int bottom) {
  Display& d = display_;
  const int first = top * d.char_height;
  const int end = (bottom + 1) * d.char_height;
  const int shift = lines * d.char_height;
  auto row_at = [&d](int y) { return d.pixels.begin() + y * kScreenWidth; };
  if (shift < end - first) std::copy(row_at(first + shift), row_at(end), row_at(first));
  std::fill(row_at(std::max(first, end - shift)), row_at(end), std::uint8_t{0});
  touch();
}

void VideoBios::write_char_attr(std::uint8_t ch, std::uint8_t attr, int count) {
  Display& d = display_;
  int row = d.cursor_row;
  int col = d.cursor_col;
  for (int i = 0; i < count && row < d.mode.rows; ++i) {
    if (d.graphics()) {
      draw_glyph(row, col, ch, attr);
    } else {
      d.cell(row, col) = TextCell{ch, attr};
    }
    if (++col == d.mode.cols) {
      col = 0;
      ++row;
    }
  }
  touch();
}

void VideoBios::draw_glyph(int row, int col, std::uint8_t ch, std::uint8_t colour) {
  Display& d = display_;
  platform::draw_glyph(d.pixels, kScreenWidth, col * 8, row * d.char_height, ch, d.char_height,
                       {static_cast<std::uint8_t>(colour & 0x0F), 0});
}

void VideoBios::teletype(std::uint8_t ch, std::uint8_t colour) {
  Display& d = display_;
  switch (ch) {
    case '\r':
      d.cursor_col = 0;
      break;
    case '\n':
      ++d.cursor_row;
      break;
    case '\b':
      if (d.cursor_col > 0) --d.cursor_col;
      break;
    default:
      if (d.graphics()) {
        draw_glyph(d.cursor_row, d.cursor_col, ch, colour);
      } else {
        d.cell(d.cursor_row, d.cursor_col).ch = ch;
      }
      if (++d.cursor_col == d.mode.cols) {
        d.cursor_col = 0;
        ++d.cursor_row;
      }
  }
  if (d.cursor_row == d.mode.rows) {
    d.cursor_row = d.mode.rows - 1;
    scroll_up(1, 0x07, 0, 0, d.mode.rows - 1, d.mode.cols - 1);
  }
  touch();
}

void VideoBios::set_palette_registers(std::span<const std::uint8_t, 17> registers) {
  std::copy(registers.begin(), registers.end(), display_.palette.begin());
  touch();
}

void VideoBios::set_dac_register(int index, Rgb6 value) {
  display_.dac[static_cast<std::size_t>(index)] = value;
  touch();
}

void VideoBios::set_dac_block(int first, std::span<const Rgb6> values) {
  std::copy(values.begin(), values.end(), display_.dac.begin() + first);
  touch();
}

void VideoBios::set_active_page(int page) {
  display_.active_page = page;
  touch();
}

bool VideoBios::functionality_query(std::uint8_t& static_byte2) const {
  if (display_.adapter == Adapter::ega) return false;
  static_byte2 = 0x0F;  // modes 10h-13h
  return true;
}

}  // namespace platform
