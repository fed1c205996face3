// The display adapter's state: the video mode, the text page with its cursor, the planar pixel
// store of mode 12h (one colour number per pixel), the palette and DAC registers.
#ifndef PLATFORM_DISPLAY_H_
#define PLATFORM_DISPLAY_H_

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

enum class Adapter { vga, ega, mono };

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr std::uint8_t kGraphicsMode = 0x12;
inline constexpr std::uint16_t kCursorOff = 0x2707;      // start line bit 5: hidden
inline constexpr std::uint16_t kDefaultCursor = 0x0607;  // two-line underline of an 8-line cell

struct Rgb6 {
  std::uint8_t r = 0, g = 0, b = 0;  // DAC levels 0-63
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

struct TextCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// A video mode as the video BIOS sets it: text modes carry their grid, mode 12h is 80 x 30 (or
// 80 x 60 once the 8 x 8 set is loaded).
struct VideoMode {
  std::uint8_t number = 0x03;
  int cols = 80;
  int rows = 25;
  friend bool operator==(const VideoMode&, const VideoMode&) = default;
};

struct Display {
  Adapter adapter = Adapter::vga;
  VideoMode mode;
  int char_height = 16;                                          // pixel rows of a character cell
  std::vector<TextCell> cells = std::vector<TextCell>(80 * 25);  // text page 0, row-major
  int cursor_row = 0;                                            // 0-based
  int cursor_col = 0;
  std::uint16_t cursor_shape = kDefaultCursor;  // start << 8 | end, in 8-line cell units
  int active_page = 0;
  std::vector<std::uint8_t> pixels =
      std::vector<std::uint8_t>(kScreenWidth * kScreenHeight);  // colour numbers 0-15
  std::array<std::uint8_t, 17> palette{};  // 16 palette registers, then the border
  std::array<Rgb6, 256> dac{};
  std::uint8_t text_colour = 15;     // colour of teletype glyphs in mode 12h
  std::uint64_t pixels_written = 0;  // by the drawing operations, for pacing
  std::uint64_t generation = 0;      // grows with every visible change; front ends redraw on it

  bool graphics() const { return mode.number == kGraphicsMode; }
  bool cursor_hidden() const { return (cursor_shape & 0x2000) != 0; }
  TextCell& cell(int row, int col) {
    return cells[static_cast<std::size_t>(row * mode.cols + col)];
  }
  const TextCell& cell(int row, int col) const {
    return cells[static_cast<std::size_t>(row * mode.cols + col)];
  }
  std::uint8_t& pixel(int x, int y) {
    return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
  std::uint8_t pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
};

}  // namespace platform

#endif  // PLATFORM_DISPLAY_H_
