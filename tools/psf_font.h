// tools/psf_font.h
// PC Screen Font files (PSF1 and PSF2) read from their bytes: glyph bitmaps and the Unicode table
// that says which characters each glyph shows.
#ifndef TOOLS_PSF_FONT_H_
#define TOOLS_PSF_FONT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

struct PsfFont {
  int width = 0;   // pixels
  int height = 0;  // scan lines
  int glyph_count = 0;
  std::size_t bytes_per_glyph = 0;  // height rows of ceil(width / 8) bytes, bit 7 = leftmost
  std::vector<std::uint8_t> bitmaps;
  // Per glyph, the single code points the table lists for it; multi-character sequences are left
  // out. Empty when the file has no Unicode table.
  std::vector<std::vector<char32_t>> unicode;

  std::span<const std::uint8_t> glyph(int index) const;
  bool has_unicode_table() const { return !unicode.empty(); }
};

// Parses a whole PSF1 or PSF2 file. On failure returns false and says why in *error.
bool parse_psf(std::span<const std::uint8_t> bytes, PsfFont* font, std::string* error);

}  // namespace tools

#endif  // TOOLS_PSF_FONT_H_
