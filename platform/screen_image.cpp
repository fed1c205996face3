// Rendering the display into an indexed image.
#include "platform/screen_image.h"

#include "platform/font.h"

namespace platform {
namespace {

std::uint8_t dac_to_8bit(std::uint8_t level) {
  return static_cast<std::uint8_t>((level * 255 + 31) / 63);
}

std::vector<Rgb8> palette_of(const Display& d) {
  std::vector<Rgb8> palette(16);
  for (int c = 0; c < 16; ++c) palette[static_cast<std::size_t>(c)] = shown_colour(d, c);
  return palette;
}

void draw_cells(const Display& d, IndexedImage& image) {
  for (int row = 0; row < d.mode.rows; ++row) {
    for (int col = 0; col < d.mode.cols; ++col) {
      const TextCell cell = d.cell(row, col);
      const auto fg = static_cast<std::uint8_t>(cell.attr & 0x0F);
      const auto bg = static_cast<std::uint8_t>((cell.attr >> 4) & 0x07);  // bit 7 blinks
      draw_glyph(image.pixels, image.width, col * 8, row * d.char_height, cell.ch, d.char_height,
                 {fg, bg});
    }
  }
}

}  // namespace

Rgb8 shown_colour(const Display& d, int c) {
  const Rgb6 level = d.dac[d.palette[static_cast<std::size_t>(c)]];
  return Rgb8{dac_to_8bit(level.r), dac_to_8bit(level.g), dac_to_8bit(level.b)};
}

IndexedImage screen_image(const Display& d) {
  IndexedImage image;
  image.palette = palette_of(d);
  if (d.graphics()) {
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.pixels = d.pixels;
    return image;
  }
  image.width = d.mode.cols * 8;
  image.height = d.mode.rows * d.char_height;
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
  draw_cells(d, image);
  return image;
}

}  // namespace platform
