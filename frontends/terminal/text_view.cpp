// Cell runs, SGR colours and the cursor's position and shape for a text frame.
#include "frontends/terminal/text_view.h"

#include <algorithm>

#include "frontends/keyboard/utf8.h"
#include "frontends/terminal/colour_depth.h"
#include "platform/font.h"
#include "platform/screen_image.h"

namespace frontends::terminal {
namespace {

constexpr std::uint8_t kPlainAttribute = 0x07;

void append_number(std::string& out, int n) { out += std::to_string(n); }

void move_to(std::string& out, int row, int col) {
  out += "\x1b[";
  append_number(out, row + 1);
  out += ';';
  append_number(out, col + 1);
  out += 'H';
}

void append_rgb(std::string& out, const platform::Rgb8& c) {
  out += ";2;";
  append_number(out, c.r);
  out += ';';
  append_number(out, c.g);
  out += ';';
  append_number(out, c.b);
}

// The SGR sequence that sets attribute `attr` from scratch.
void set_attribute(std::string& out, std::uint8_t attr, const TextPage& page, bool truecolor) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  out += "\x1b[0";
  if (attr == kPlainAttribute) {
    // the terminal's own colours, in every colour mode
  } else if (truecolor) {
    out += ";38";
    append_rgb(out, page.colours[static_cast<std::size_t>(fg)]);
    out += ";48";
    append_rgb(out, page.colours[static_cast<std::size_t>(bg)]);
  } else {
    out += ';';
    append_number(out, ((fg & 8) != 0 ? 90 : 30) + kAnsiOfPc[static_cast<std::size_t>(fg & 7)]);
    out += ';';
    append_number(out, 40 + kAnsiOfPc[static_cast<std::size_t>(bg)]);
  }
  if ((attr & 0x80) != 0) out += ";5";  // bit 7 blinks in the PC's text modes
  out += 'm';
}

// DECSCUSR: a cursor that starts in the upper half of the cell (insert mode's 0407h) is a block,
// any lower one (overwrite's 0707h, the BIOS default 0607h) an underline.
void set_cursor(std::string& out, const TextPage& page, const TextTarget& target) {
  if (!page.cursor_shown || page.cursor_row >= target.rows || page.cursor_col >= target.cols) {
    out += "\x1b[?25l";
    return;
  }
  move_to(out, page.cursor_row, page.cursor_col);
  const int start = (page.cursor_shape >> 8) & 0x1F;
  out += start <= 4 ? "\x1b[2 q" : "\x1b[4 q";
  out += "\x1b[?25h";
}

}  // namespace

TextPage text_page(const platform::Display& d) {
  TextPage p;
  p.cols = d.mode.cols;
  p.rows = d.mode.rows;
  p.cells.assign(
      d.cells.begin(),
      d.cells.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(d.cells.size()),
                                                 static_cast<std::ptrdiff_t>(p.cols) * p.rows));
  p.cells.resize(static_cast<std::size_t>(p.cols * p.rows));
  p.cursor_row = d.cursor_row;
  p.cursor_col = d.cursor_col;
  p.cursor_shown = !d.cursor_hidden();
  p.cursor_shape = d.cursor_shape;
  for (std::size_t c = 0; c < p.colours.size(); ++c)
    p.colours[c] = platform::shown_colour(d, static_cast<int>(c));
  return p;
}

std::string text_frame(const TextPage* before, const TextPage& now, const TextTarget& target) {
  // A change of grid or colours changes every cell: draw all.
  if (before != nullptr && (before->cols != now.cols || before->rows != now.rows ||
                            (target.truecolor && before->colours != now.colours))) {
    before = nullptr;
  }
  if (before != nullptr && *before == now) return {};
  std::string out = "\x1b[?2026h\x1b[?25l";
  if (before == nullptr) out += "\x1b[0m\x1b[H\x1b[2J";
  const int rows = std::min(now.rows, target.rows);
  const int cols = std::min(now.cols, target.cols);
  int current_attr = -1;  // the SGR state survives cursor moves; -1: not set in this frame
  for (int row = 0; row < rows; ++row) {
    bool in_run = false;
    for (int col = 0; col < cols; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * now.cols + col);
      const platform::TextCell cell = now.cells[i];
      if (before != nullptr && before->cells[i] == cell) {
        in_run = false;
        continue;
      }
      if (!in_run) move_to(out, row, col);
      in_run = true;
      if (cell.attr != current_attr) {
        set_attribute(out, cell.attr, now, target.truecolor);
        current_attr = cell.attr;
      }
      keyboard::append_utf8(out, platform::cp437_to_unicode(cell.ch));
    }
  }
  if (current_attr != -1) out += "\x1b[0m";
  set_cursor(out, now, target);
  out += "\x1b[?2026l";
  return out;
}

}  // namespace frontends::terminal
