// Text frames for a small page: what is drawn, what is left alone, and that no byte of the page
// ever reaches the terminal as a control byte.
#include "frontends/terminal/text_view.h"

#include <gtest/gtest.h>

namespace frontends::terminal {
namespace {

TextPage page(int cols, int rows) {
  TextPage p;
  p.cols = cols;
  p.rows = rows;
  p.cells.assign(static_cast<std::size_t>(cols * rows), platform::TextCell{});
  p.colours[0] = {0, 0, 0};
  p.colours[7] = {0xAA, 0xAA, 0xAA};
  p.colours[14] = {0xFF, 0xFF, 0x55};
  p.colours[1] = {0, 0, 0xAA};
  return p;
}

void put(TextPage& p, int row, int col, std::string_view text, std::uint8_t attr = 0x07) {
  for (char c : text) {
    p.cells[static_cast<std::size_t>(row * p.cols + col++)] = {static_cast<std::uint8_t>(c), attr};
  }
}

constexpr std::string_view kBegin = "\x1b[?2026h\x1b[?25l";
constexpr std::string_view kEnd = "\x1b[?2026l";

TEST(TextFrame, DrawsOnlyTheCellsThatChanged) {
  TextPage before = page(8, 3);
  put(before, 0, 0, "How");
  TextPage now = before;
  put(now, 0, 3, "?");
  put(now, 2, 6, "ab");
  const TextTarget target{8, 3, false};
  EXPECT_EQ(
      std::string(kBegin) + "\x1b[1;4H\x1b[0m?\x1b[3;7Hab\x1b[0m\x1b[?25l" + std::string(kEnd),
      text_frame(&before, now, target));
  EXPECT_EQ("", text_frame(&now, now, target));
}

TEST(TextFrame, FirstFrameClearsAndDrawsEverythingClippedToTheTerminal) {
  TextPage now = page(4, 2);
  put(now, 0, 0, "abcd");
  const std::string frame = text_frame(nullptr, now, TextTarget{3, 1, false});
  EXPECT_EQ(std::string(kBegin) + "\x1b[0m\x1b[H\x1b[2J\x1b[1;1H\x1b[0mabc\x1b[0m\x1b[?25l" +
                std::string(kEnd),
            frame);
}

TEST(TextFrame, ControlBytesGoOutAsTheirGlyphs) {
  TextPage now = page(6, 1);
  put(now, 0, 0, std::string_view("\x1b\x07\x0d\x00\x7f\xff", 6));
  const std::string frame = text_frame(nullptr, now, TextTarget{6, 1, false});
  // U+2190 (27), U+2022 (7), U+266A (13), U+0020 or U+2400 for 0 ... all printable.
  const std::string body = frame.substr(frame.find("\x1b[1;1H\x1b[0m") + 10);
  const std::string glyphs = body.substr(0, body.find("\x1b[0m\x1b[?25l"));
  for (char ch : glyphs) {
    const auto c = static_cast<unsigned char>(ch);
    EXPECT_TRUE(c >= 0x20 && c != 0x7F) << int{c};
  }
  EXPECT_EQ("\xe2\x86\x90\xe2\x80\xa2\xe2\x99\xaa", glyphs.substr(0, 9));
}

// 07h is the terminal's own colours in both modes, so that a light terminal stays light.
TEST(TextFrame, AttributesAsAnsiColoursOrExactTruecolor) {
  TextPage now = page(2, 1);
  put(now, 0, 0, "x", 0x1E);  // yellow on blue
  put(now, 0, 1, "y");
  EXPECT_NE(std::string::npos,
            text_frame(nullptr, now, {2, 1, false}).find("\x1b[0;93;44mx\x1b[0my"));
  EXPECT_NE(
      std::string::npos,
      text_frame(nullptr, now, {2, 1, true}).find("\x1b[0;38;2;255;255;85;48;2;0;0;170mx\x1b[0my"));
}

TEST(TextFrame, CursorShownOnlyWhenVisibleAndShapedByInsertMode) {
  TextPage before = page(4, 2);
  struct Case {
    std::uint16_t shape;
    const char* expected;
  };
  const Case cases[] = {{0x0707, "\x1b[2;3H\x1b[4 q\x1b[?25h"},
                        {0x0407, "\x1b[2;3H\x1b[2 q\x1b[?25h"},
                        {0x2707, "\x1b[?25l"}};
  for (const Case& c : cases) {
    TextPage now = before;
    now.cursor_row = 1;
    now.cursor_col = 2;
    now.cursor_shown = (c.shape & 0x2000) == 0;
    now.cursor_shape = c.shape;
    EXPECT_EQ(std::string(kBegin) + c.expected + std::string(kEnd),
              text_frame(&before, now, {4, 2, false}))
        << std::hex << c.shape;
  }
}

}  // namespace
}  // namespace frontends::terminal
