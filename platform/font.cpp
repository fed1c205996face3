// platform/font.cpp
// Glyph and Unicode look-ups over the generated font tables, and glyph drawing.
#include "platform/font.h"

#include <cstddef>

#include "platform/font_data.h"

namespace platform {
namespace {

template <std::size_t kHeight>
std::span<const std::uint8_t> glyph_rows(
    const std::array<std::uint8_t, kGlyphCount * kHeight>& table, std::uint8_t code) {
  return std::span(table).subspan(std::size_t{code} * kHeight, kHeight);
}

}  // namespace

std::span<const std::uint8_t> glyph_8x16(std::uint8_t code) {
  return glyph_rows<16>(kGlyphs8x16, code);
}

std::span<const std::uint8_t> glyph_8x8(std::uint8_t code) {
  return glyph_rows<8>(kGlyphs8x8, code);
}

void draw_glyph(std::span<std::uint8_t> pixels, int width, int x, int y, std::uint8_t code,
                int height, GlyphColours colours) {
  const std::span<const std::uint8_t> glyph = height == 16 ? glyph_8x16(code) : glyph_8x8(code);
  for (int line = 0; line < height; ++line) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(line)];
    auto at = pixels.begin() + (y + line) * width + x;
    for (int bit = 0; bit < 8; ++bit) {
      *at++ = (bits & (0x80 >> bit)) != 0 ? colours.fg : colours.bg;
    }
  }
}

char32_t cp437_to_unicode(std::uint8_t code) { return kCp437Unicode[code]; }

}  // namespace platform
