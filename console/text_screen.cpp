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

// Writes as much of `bytes` as fits in the rest of the cursor's row, making a pending wrap first,
// and returns how many were written. In a text mode the cells are stored in one pass; in mode 12
// each glyph is drawn through the video BIOS.
std::size_t write_in_row(runtime::Runtime& rt, std::string_view bytes) {
  runtime::TextScreen& s = rt.screen;
  if (s.col == s.cols + 1) screen_new_line(rt);
  const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(s.cols - s.col + 1));
  platform::VideoBios& video = rt.machine.video();
  if (video.display().graphics()) {
    for (std::size_t k = 0; k < n; ++k) {
      video.set_cursor_position(s.row - 1, s.col - 1 + static_cast<int>(k));
      video.write_char_attr(static_cast<std::uint8_t>(bytes[k]), rt.graphics.foreground_colour, 1);
    }
  } else {
    for (std::size_t k = 0; k < n; ++k) {
      video.display().cell(s.row - 1, s.col - 1 + static_cast<int>(k)) =
          platform::TextCell{static_cast<std::uint8_t>(bytes[k]), kTextAttr};
    }
    video.touch();
  }
  s.col += static_cast<int>(n);
  sync_cursor(rt);
  return n;
}

// Writes a run of text without CRs and returns how many of its bytes were written: redirected,
// all of them as direct output (a fault loses only the byte it falls on, as when each character
// was written by itself); on the screen, as many as fit in the rest of the cursor's row.
std::size_t write_run(runtime::Runtime& rt, std::string_view run) {
  if (!rt.startup.console_output_redirected) return write_in_row(rt, run);
  rt.machine.dos().direct_console_output(run);
  return run.size();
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
  write_in_row(rt, std::string_view(reinterpret_cast<const char*>(&b), 1));
}

void put_char(runtime::Runtime& rt, std::uint8_t b) {
  if (rt.startup.console_output_redirected) {
    write_stdout(rt, b == 13 ? std::string_view("\r\n")
                             : std::string_view(reinterpret_cast<const char*>(&b), 1));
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
  if (!rt.startup.console_output_redirected) rt.screen.screen_used = true;
  while (!text.empty()) {
    if (text.front() == '\r') {
      new_line(rt);
      text.remove_prefix(1);
      continue;
    }
    const std::size_t run = std::min(text.find('\r'), text.size());
    text.remove_prefix(write_run(rt, text.substr(0, run)));
  }
}

void new_line(runtime::Runtime& rt) { put_char(rt, 13); }

void sound_bell(runtime::Runtime& rt) { rt.machine.dos().direct_console_output(7); }

}  // namespace console
