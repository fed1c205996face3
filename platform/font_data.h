// platform/font_data.h
// The font tables behind platform/font.h. Their definitions are generated at build time from the
// console fonts (tools/psf_to_cpp); only font.cpp uses them.
#ifndef PLATFORM_FONT_DATA_H_
#define PLATFORM_FONT_DATA_H_

#include <array>
#include <cstdint>

#include "platform/font.h"

namespace platform {

extern const std::array<std::uint8_t, kGlyphCount * 16> kGlyphs8x16;
extern const std::array<std::uint8_t, kGlyphCount * 8> kGlyphs8x8;
extern const std::array<char32_t, kGlyphCount> kCp437Unicode;

}  // namespace platform

#endif  // PLATFORM_FONT_DATA_H_
