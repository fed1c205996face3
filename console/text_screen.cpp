// Output straight into the text page, with the hardware cursor kept on the output position.
#include "console/text_screen.h"

#include <algorithm>

#include "runtime/label_row.h"

namespace console {
namespace {

void write_stdout(runtime::Runtime& rt, std::string_view bytes) {
  rt.machine.dos().write_stdout(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// The hardware cursor follows the output position; a pending wrap shows in column W.
void sync_cursor(runtime::Runtime& rt) {
  const runtime::TextScreen& s = rt.screen;
  rt.machine.video().set_cursor_position(s.row - 1, std::min(s.col, s.cols) - 1);
}

void write_cell(runtime::Runtime& rt, std::uint8_t b) {
  runtime::TextScreen& s = rt.screen;
  platform::VideoBios& video = rt.machine.video();
  if (video.display().graphics()) {
    video.set_cursor_position(s.row - 1, s.col - 1);
    video.write_char_attr(b, rt.graphics.foreground_colour, 1);
  } else {
    video.display().cell(s.row - 1, s.col - 1) = platform::TextCell{b, kTextAttr};
    video.touch();
  }
  ++s.col;
}

}  // namespace

void clear_text_screen(runtime::Runtime& rt) {
  runtime::TextScreen& s = rt.screen;
  s.screen_used = true;
  platform::VideoBios& video = rt.machine.video();
  video.scroll_up(0, kTextAttr, 0, 0, s.rows - 2, s.cols - 1);
  runtime::redraw_label_row(rt, kTextAttr);
  if (!video.display().cursor_hidden()) video.set_cursor_type(platform::kCursorOff);
  set_text_cursor(rt, 1, 1);
}

void set_text_cursor(runtime::Runtime& rt, int row, int col) {
  rt.screen.row = row;
  rt.screen.col = col;
  sync_cursor(rt);
}

void screen_new_line(runtime::Runtime& rt) {
  runtime::TextScreen& s = rt.screen;
  s.col = 1;
  if (s.row >= s.rows - 1) {
    s.row = s.rows - 1;
    rt.machine.video().scroll_up(1, kTextAttr, 0, 0, s.rows - 2, s.cols - 1);
  } else {
    ++s.row;
  }
  sync_cursor(rt);
}

void put_glyph(runtime::Runtime& rt, std::uint8_t b) {
  if (rt.screen.col == rt.screen.cols + 1) screen_new_line(rt);
  write_cell(rt, b);
  sync_cursor(rt);
}

void put_char(runtime::Runtime& rt, std::uint8_t b) {
  if (rt.startup.console_output_redirected) {
    write_stdout(rt, b == 13 ? std::string_view("\r\n") : std::string_view(reinterpret_cast<const char*>(&b), 1));
    return;
  }
  rt.screen.screen_used = true;
  if (b == 13) {
    screen_new_line(rt);
  } else {
    put_glyph(rt, b);
  }
}

void put_text(runtime::Runtime& rt, std::string_view text) {
  for (char c : text) put_char(rt, static_cast<std::uint8_t>(c));
}

void new_line(runtime::Runtime& rt) { put_char(rt, 13); }

void sound_bell(runtime::Runtime& rt) { rt.machine.dos().direct_console_output(7); }

}  // namespace console
