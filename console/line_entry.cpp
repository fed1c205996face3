// A first line editor: typed characters, Backspace, Enter and the break keys.
#include "console/line_entry.h"

#include "console/text_screen.h"
#include "runtime/errors.h"
#include "runtime/key_lookahead.h"

namespace console {
namespace {

constexpr std::uint16_t kUnderlineCursor = 0x0707;

struct Entry {
  std::string bytes;
  int origin_row = 1;
  int origin_col = 1;
  std::size_t shown = 0;  // bytes on the screen
};

void redraw(runtime::Runtime& rt, Entry& e) {
  set_text_cursor(rt, e.origin_row, e.origin_col);
  for (char c : e.bytes) put_glyph(rt, static_cast<std::uint8_t>(c));
  const int end_row = rt.screen.row;
  const int end_col = rt.screen.col;
  for (std::size_t i = e.bytes.size(); i < e.shown; ++i) put_glyph(rt, ' ');
  e.shown = e.bytes.size();
  set_text_cursor(rt, end_row, end_col);
  if (rt.screen.col == rt.screen.cols + 1) {
    screen_new_line(rt);
    put_glyph(rt, ' ');
    set_text_cursor(rt, rt.screen.row, 1);
  }
}

platform::Keystroke next_key(runtime::Runtime& rt) {
  if (rt.startup.console_input_redirected) {
    std::optional<std::uint8_t> b = rt.machine.dos().read_stdin_byte();
    if (!b) runtime::raise_error(rt, 62);
    return platform::Keystroke{*b, 0};
  }
  platform::VideoBios& video = rt.machine.video();
  video.set_cursor_type(kUnderlineCursor);
  rt.machine.host().present(rt.machine);
  platform::Keystroke k = runtime::wait_keystroke(rt);
  video.set_cursor_type(platform::kCursorOff);
  return k;
}

}  // namespace

std::string read_entry(runtime::Runtime& rt) {
  if (rt.screen.col == rt.screen.cols + 1) {
    screen_new_line(rt);
    put_glyph(rt, ' ');
    set_text_cursor(rt, rt.screen.row, 1);
  }
  Entry e{{}, rt.screen.row, rt.screen.col, 0};
  for (;;) {
    const platform::Keystroke k = next_key(rt);
    if (k.char_code == 0 && k.scan_code == 0) runtime::report_break(rt);
    switch (k.char_code) {
      case 13:
        if (rt.startup.console_output_redirected) {
          rt.machine.dos().write_stdout(
              {reinterpret_cast<const std::uint8_t*>(e.bytes.data()), e.bytes.size()});
        }
        return e.bytes;
      case 3:
        runtime::report_break(rt);
      case 8:
        if (!e.bytes.empty()) e.bytes.pop_back();
        break;
      case 0:
        break;
      default:
        if (e.bytes.size() < kMaxEntry) {
          e.bytes.push_back(static_cast<char>(k.char_code));
        } else {
          sound_bell(rt);
        }
    }
    if (!rt.startup.console_input_redirected || !rt.startup.console_output_redirected) {
      redraw(rt, e);
    }
  }
}

std::string ask_line(runtime::Runtime& rt, std::string_view prompt) {
  put_text(rt, prompt);
  put_char(rt, '?');
  put_char(rt, ' ');
  std::string entry = read_entry(rt);
  new_line(rt);
  if (rt.startup.console_output_redirected && !rt.startup.console_input_redirected) {
    screen_new_line(rt);
  }
  return entry;
}

}  // namespace console
