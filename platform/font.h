// platform/font.h
// The PC's character set: the 8 x 16 and 8 x 8 glyphs of its 256 codes (CP437) and the Unicode
// character each code shows, for screens that draw text as Unicode, and the drawing of a glyph
// into a picture of colour numbers.
#ifndef PLATFORM_FONT_H_
#define PLATFORM_FONT_H_

#include <cstdint>
#include <span>

namespace platform {

inline constexpr int kGlyphCount = 256;

// Glyph bitmaps in CP437 order, one byte per scan line, bit 7 = leftmost pixel.
std::span<const std::uint8_t> glyph_8x16(std::uint8_t code);  // 16 bytes
std::span<const std::uint8_t> glyph_8x8(std::uint8_t code);   // 8 bytes

// The colours of a drawn glyph: its set bits in `fg`, the rest of its 8 x height box in `bg`.
struct GlyphColours {
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
};

// Draws the glyph of `code`, `height` scan lines tall (16: the 8 x 16 font, else the 8 x 8 one),
// with its top-left corner at (x, y) of `pixels`, a picture `width` pixels wide.
void draw_glyph(std::span<std::uint8_t> pixels, int width, int x, int y, std::uint8_t code,
                int height, GlyphColours colours);

// The Unicode character shown for a CP437 byte, control bytes included (0x01 -> U+263A, ...).
// Never a control character; no two bytes share a character.
char32_t cp437_to_unicode(std::uint8_t code);

}  // namespace platform

#endif  // PLATFORM_FONT_H_
