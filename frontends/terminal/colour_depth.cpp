// The depth's choice, the nearest colour of each depth, and the SGR parameters.
#include "frontends/terminal/colour_depth.h"

#include <algorithm>

namespace frontends::terminal {
namespace {

int square(int v) { return v * v; }

// The square of the distance is enough for comparing, and its maximum, 3 x 255 x 255 = 195075,
// fits an int.
int distance(platform::Rgb8 a, platform::Rgb8 b) {
  return square(a.r - b.r) + square(a.g - b.g) + square(a.b - b.b);
}

// The levels of xterm's colour cube, and the nearest one's number for each channel.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
// The limits lie halfway between levels; from 95 up these are 40 apart. So 154 gives step 2 (135)
// and 155 step 3 (175).
int cube_step(int v) {
  if (v < 48) return 0;
  if (v < 115) return 1;
  return (v - 35) / 40;
}

// xterm's grey ramp: 232 + g is 8 + 10 g, for g from 0 to 23.
constexpr int kGreyBase = 232;
// Subtracting 3 rounds the average to the nearest level: 82 gives step 7 (78), 83 gives step 8
// (88). The clamp holds near-whites at step 23 (238).
int grey_step(platform::Rgb8 c) { return std::clamp(((c.r + c.g + c.b) / 3 - 3) / 10, 0, 23); }
std::uint8_t grey_level(int step) { return static_cast<std::uint8_t>(8 + 10 * step); }

std::uint32_t nearest_256(platform::Rgb8 c) {
  const int r = cube_step(c.r), g = cube_step(c.g), b = cube_step(c.b);
  const platform::Rgb8 cube{static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(r)]),
                            static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(g)]),
                            static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(b)])};
  const int step = grey_step(c);
  const std::uint8_t level = grey_level(step);
  // A tie goes to the cube. For 255, 255, 85 the steps are 5, 5, 1 and the cube's 255, 255, 95 is
  // much nearer than grey 198, so the result is 16 + 180 + 30 + 1 = 227.
  if (distance(c, {level, level, level}) < distance(c, cube))
    return static_cast<std::uint32_t>(kGreyBase + step);
  return static_cast<std::uint32_t>(16 + 36 * r + 6 * g + b);
}

// Equal distances keep the lowest number, and an empty palette gives 0.
std::uint32_t nearest_of(platform::Rgb8 c, std::span<const platform::Rgb8> palette) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < palette.size(); ++i) {
    if (distance(c, palette[i]) < distance(c, palette[best])) best = i;
  }
  return static_cast<std::uint32_t>(best);
}

// The parameters of one colour: `base` 30 for the foreground, 40 for the background.
void append_colour(std::string& out, ColourDepth depth, int base, std::uint32_t c) {
  switch (depth) {
    case ColourDepth::direct:
      out += std::to_string(base + 8) + ";2;" + std::to_string((c >> 16) & 0xFF) + ';' +
             std::to_string((c >> 8) & 0xFF) + ';' + std::to_string(c & 0xFF);
      return;
    case ColourDepth::xterm256:
      out += std::to_string(base + 8) + ";5;" + std::to_string(c);
      return;
    case ColourDepth::ansi16:
      // The Linux console shows a bright foreground (90 to 97) as bold, which stays until 22.
      if (base == 30 && !bright(c)) out += "22;";
      // The low three bits choose the hue and bit 3 the bright range: as a foreground, 14 gives 90
      // + 3 = 93, while 6 gives 33 after the 22.
      out += std::to_string((bright(c) ? base + 60 : base) + kAnsiOfPc[c & 7]);
      return;
  }
}

}  // namespace

ColourDepth colour_depth(std::string_view colorterm, std::string_view term, bool in_tmux) {
  // tmux is ruled out first because its TERM may also start with "screen".
  const bool in_screen = !in_tmux && term.starts_with("screen");
  if (!in_screen && (colorterm == "truecolor" || colorterm == "24bit")) return ColourDepth::direct;
  // Tested before the 16-colour case, so a screen whose TERM names 256 colours gets them.
  if (in_tmux || term.find("256color") != std::string_view::npos) return ColourDepth::xterm256;
  if (in_screen || term.starts_with("linux")) return ColourDepth::ansi16;
  return ColourDepth::xterm256;
}

std::uint32_t colour_number(ColourDepth depth, platform::Rgb8 c,
                            std::span<const platform::Rgb8> palette) {
  switch (depth) {
    case ColourDepth::direct:
      return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    case ColourDepth::xterm256:
      return nearest_256(c);
    case ColourDepth::ansi16:
      break;
  }
  return nearest_of(c, palette);
}

void append_colours(std::string& out, ColourDepth depth, std::optional<std::uint32_t> fg,
                    std::optional<std::uint32_t> bg) {
  // Without this, an empty parameter list would be sent, which terminals take as a reset of all
  // attributes.
  if (!fg && !bg) return;
  out += "\x1b[";
  if (fg) append_colour(out, depth, 30, *fg);
  if (fg && bg) out += ';';
  if (bg) append_colour(out, depth, 40, *bg);
  out += 'm';
}

}  // namespace frontends::terminal
