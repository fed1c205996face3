// The colour depth each terminal's environment gets, the PC's colours in each depth, and the SGR
// sequences.
#include "frontends/terminal/colour_depth.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontends/picture/stripes_test.h"

namespace frontends::terminal {
namespace {

TEST(ColourDepth, FromTheEnvironment) {
  struct Row {
    const char* colorterm;
    const char* term;
    bool in_tmux;
    ColourDepth depth;
  };
  const Row rows[] = {
      {"truecolor", "xterm-256color", false, ColourDepth::direct},
      {"24bit", "xterm", false, ColourDepth::direct},
      {"truecolor", "tmux-256color", true, ColourDepth::direct},  // tmux turns it to what it has
      {"", "xterm-256color", false, ColourDepth::xterm256},
      {"", "xterm", false, ColourDepth::xterm256},
      {"", "", false, ColourDepth::xterm256},
      {"yes", "xterm-kitty", false, ColourDepth::xterm256},
      {"", "tmux-256color", true, ColourDepth::xterm256},
      {"", "screen", true, ColourDepth::xterm256},  // tmux with TERM screen
      // GNU screen 4 drops 24-bit colour whatever COLORTERM the terminal outside set.
      {"truecolor", "screen.xterm-256color", false, ColourDepth::xterm256},
      {"", "screen-256color", false, ColourDepth::xterm256},
      {"", "screen", false, ColourDepth::ansi16},
      {"truecolor", "screen.xterm", false, ColourDepth::ansi16},
      {"", "linux", false, ColourDepth::ansi16},
      {"", "linux-16color", false, ColourDepth::ansi16},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.depth, colour_depth(r.colorterm, r.term, r.in_tmux))
        << "COLORTERM=" << r.colorterm << " TERM=" << r.term << (r.in_tmux ? " in tmux" : "");
  }
}

TEST(ColourDepth, ThePcColoursInEachDepth) {
  const std::vector<platform::Rgb8> palette = picture::pc_picture().palette;
  // xterm's cube levels are 0, 95, 135, 175, 215, 255, its greys 8 to 238 by 10: 55h is 95 or
  // grey 88, AAh is 175 or grey 168.
  const std::uint32_t in_256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                    240, 63, 83, 87, 203, 207, 227, 231};
  for (std::size_t c = 0; c < palette.size(); ++c) {
    EXPECT_EQ(c, colour_number(ColourDepth::ansi16, palette[c], palette)) << c;
    EXPECT_EQ(in_256[c], colour_number(ColourDepth::xterm256, palette[c], palette)) << c;
    const platform::Rgb8 rgb = palette[c];
    EXPECT_EQ(static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b),
              colour_number(ColourDepth::direct, palette[c], palette))
        << c;
  }
  // A mixed colour: its nearest.
  EXPECT_EQ(4U, colour_number(ColourDepth::ansi16, {0xC0, 0x10, 0x08}, palette));
  EXPECT_EQ(196U, colour_number(ColourDepth::xterm256, {0xF0, 0x10, 0x08}, palette));
  EXPECT_EQ(244U, colour_number(ColourDepth::xterm256, {0x80, 0x81, 0x82}, palette));
}

TEST(ColourDepth, SgrSequences) {
  struct Row {
    ColourDepth depth;
    std::optional<std::uint32_t> fg, bg;
    const char* sgr;
  };
  const Row rows[] = {
      {ColourDepth::direct, 0xAA5500, 0x000000, "\x1b[38;2;170;85;0;48;2;0;0;0m"},
      {ColourDepth::direct, std::nullopt, 0xFFFFFF, "\x1b[48;2;255;255;255m"},
      {ColourDepth::xterm256, 130, 16, "\x1b[38;5;130;48;5;16m"},
      {ColourDepth::xterm256, 231, std::nullopt, "\x1b[38;5;231m"},
      // Dark foregrounds end the bold that the Linux console gives bright ones.
      {ColourDepth::ansi16, 6, 1, "\x1b[22;33;44m"},
      {ColourDepth::ansi16, 12, 9, "\x1b[91;104m"},
      {ColourDepth::ansi16, std::nullopt, 7, "\x1b[47m"},
      {ColourDepth::ansi16, std::nullopt, std::nullopt, ""},
  };
  for (const Row& r : rows) {
    std::string out;
    append_colours(out, r.depth, r.fg, r.bg);
    EXPECT_EQ(r.sgr, out);
  }
}

}  // namespace
}  // namespace frontends::terminal
