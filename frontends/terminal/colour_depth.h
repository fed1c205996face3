// The colours a terminal shows: 24-bit colour where it says it has it, else xterm's 256 colours,
// else the 16 ANSI colours (GNU screen 4, the Linux console); a colour as the number the depth
// has nearest to it, and the SGR sequences that set it.
#ifndef FRONTENDS_TERMINAL_COLOUR_DEPTH_H_
#define FRONTENDS_TERMINAL_COLOUR_DEPTH_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/indexed_image.h"

namespace frontends::terminal {

enum class ColourDepth {
  direct,    // 24-bit: 0xRRGGBB
  xterm256,  // the 6 x 6 x 6 cube and the grey ramp of xterm's 256 colours: 16 to 255
  ansi16,    // the PC's 16 colours as the terminal's 16 ANSI colours: the PC's colour number
};

// The depth from the environment: COLORTERM `truecolor` or `24bit` is 24-bit colour, except in
// GNU screen (TERM screen..., outside tmux), whose version 4 drops 24-bit codes and which passes
// COLORTERM on from the terminal outside; a TERM that names 256 colours (xterm-256color,
// screen.xterm-256color, tmux-256color) or tmux gets 256; GNU screen otherwise and the Linux
// console (TERM linux...) 16; any other terminal 256.
ColourDepth colour_depth(std::string_view colorterm, std::string_view term, bool in_tmux);

// The ANSI colour number (0 to 7) of each of the PC's first 8 colours: the PC counts blue, green,
// red; ANSI red, green, blue. The PC's colours 8 to 15 are the bright ones.
inline constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// `c` as `depth` has it nearest: itself, the nearest colour of the cube or the grey ramp, or the
// number of the nearest of the PC's colours in `palette` (its 16 colours).
std::uint32_t colour_number(ColourDepth depth, platform::Rgb8 c,
                            std::span<const platform::Rgb8> palette);

// Whether a colour number of the 16 ANSI colours is a bright one, which a foreground shows
// everywhere and a background not everywhere (the Linux console shows it dark).
inline bool bright(std::uint32_t ansi16_number) { return (ansi16_number & 8) != 0; }

// One SGR sequence that sets the foreground `fg` and the background `bg` (colour numbers of
// `depth`), each only when given; nothing when neither is.
void append_colours(std::string& out, ColourDepth depth, std::optional<std::uint32_t> fg,
                    std::optional<std::uint32_t> bg);

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_COLOUR_DEPTH_H_
