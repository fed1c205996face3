// tools/psf_font.cpp
// Reading PSF1 and PSF2 fonts: header checks, glyph bitmaps and both forms of the Unicode table.
#include "tools/psf_font.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace tools {
namespace {

// Turns the bytes of a PSF1 or PSF2 file into a PsfFont. parse_psf clears the font and picks a
// parser by magic number; that parser checks the header, copies the bitmaps and, if the flags ask
// for it, reads the Unicode table. One Reader is passed along by reference, so its position
// carries over from step to step and the order of the steps matters. A failed step puts its reason
// in *error and returns false up the chain.
constexpr std::array<std::uint8_t, 2> kPsf1Magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 4> kPsf2Magic = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1StartSequences = 0xFFFE;
constexpr std::uint32_t kPsf2HasTable = 0x01;
// UTF-8 never contains the bytes 0xFF and 0xFE, so one byte is enough to tell either marker from a
// character.
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2StartSequences = 0xFE;
// Four magic bytes and seven 32-bit fields: 4 + 7 * 4 = 32.
constexpr std::size_t kPsf2HeaderSize = 32;
// Far beyond any console font; keeps a corrupt header from asking for gigabytes.
constexpr std::uint32_t kMaxGlyphs = 65536;
// Holds a glyph to 256 * 32 = 8192 bytes, so the size product in parse_psf2 cannot overflow 32
// bits.
constexpr std::uint32_t kMaxSide = 256;

// Reads little-endian values front to back; every read is bounds-checked.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> u8() {
    if (pos_ >= bytes_.size()) return std::nullopt;
    return bytes_[pos_++];
  }
  std::optional<std::uint16_t> u16() {
    if (bytes_.size() - pos_ < 2) return std::nullopt;
    auto value = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return value;
  }
  std::optional<std::uint32_t> u32() {
    if (bytes_.size() - pos_ < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return value;
  }
  // The result is a view into the input, not a copy. A failed read here, as in u8, u16 and u32,
  // leaves the position where it was.
  std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
    if (bytes_.size() - pos_ < count) return std::nullopt;
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  bool seek(std::size_t pos) {
    if (pos > bytes_.size()) return false;
    pos_ = pos;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  // Stays at or below bytes_.size(); otherwise the subtractions in the bounds checks would wrap
  // round and let reads run past the end.
  std::size_t pos_ = 0;
};

// Returns false in every case, so a parser can record the reason and leave in one statement.
bool fail(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool read_bitmaps(Reader& in, PsfFont* font, std::string* error) {
  // The product is taken in std::size_t; count and glyph size have been checked or fixed by the
  // caller.
  auto data = in.take(font->bytes_per_glyph * static_cast<std::size_t>(font->glyph_count));
  if (!data) return fail(error, "glyph bitmaps are truncated");
  font->bitmaps.assign(data->begin(), data->end());
  return true;
}

// Reads one list per glyph, in glyph order, each closed by a separator. A glyph with no characters
// still needs its separator.
bool read_psf1_table(Reader& in, PsfFont* font, std::string* error) {
  font->unicode.resize(static_cast<std::size_t>(font->glyph_count));
  for (auto& code_points : font->unicode) {
    bool in_sequences = false;
    for (;;) {
      auto value = in.u16();
      if (!value) return fail(error, "Unicode table is truncated");
      if (*value == kPsf1Separator) break;
      // Setting the flag before the next test also keeps the marker itself out of the list. The
      // values after it are still read, to reach the separator.
      if (*value == kPsf1StartSequences) in_sequences = true;
      if (!in_sequences) code_points.push_back(*value);
    }
  }
  return true;
}

bool parse_psf1(Reader& in, PsfFont* font, std::string* error) {
  in.seek(kPsf1Magic.size());
  auto mode = in.u8();
  auto height = in.u8();
  if (!mode || !height) return fail(error, "PSF1 header is truncated");
  if (*height == 0) return fail(error, "PSF1 glyph height is 0");
  font->width = 8;
  font->height = *height;
  font->glyph_count = (*mode & kPsf1Has512) != 0 ? 512 : 256;
  font->bytes_per_glyph = *height;
  if (!read_bitmaps(in, font, error)) return false;
  // Either bit means that a table follows the bitmaps.
  if ((*mode & (kPsf1HasTable | kPsf1HasSequences)) == 0) return true;
  return read_psf1_table(in, font, error);
}

// Decodes one UTF-8 character whose lead byte has been read. Rejects overlong forms, surrogates
// and values past U+10FFFF.
std::optional<char32_t> read_utf8(Reader& in, std::uint8_t lead) {
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    auto next = in.u8();
    if (!next || (*next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six low bits: E2 98 BA gives 0x2, then 0x98, then 0x263A.
    value = value << 6 | (*next & 0x3Fu);
  }
  // Indexed by the number of continuation bytes: the smallest value that needs that length. C0 80
  // decodes to 0, below 0x80, so it is overlong.
  constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return value;
}

bool read_psf2_table(Reader& in, PsfFont* font, std::string* error) {
  font->unicode.resize(static_cast<std::size_t>(font->glyph_count));
  for (std::size_t glyph = 0; glyph < font->unicode.size(); ++glyph) {
    bool in_sequences = false;
    for (;;) {
      auto lead = in.u8();
      if (!lead) return fail(error, "Unicode table is truncated");
      if (*lead == kPsf2Separator) break;
      if (*lead == kPsf2StartSequences) {
        in_sequences = true;
        continue;
      }
      // Characters inside sequences are decoded too, though not kept, so bad UTF-8 there also
      // fails the parse.
      auto code_point = read_utf8(in, *lead);
      if (!code_point) {
        return fail(error, "bad UTF-8 in the Unicode table at glyph " + std::to_string(glyph));
      }
      if (!in_sequences) font->unicode[glyph].push_back(*code_point);
    }
  }
  return true;
}

bool parse_psf2(Reader& in, PsfFont* font, std::string* error) {
  in.seek(kPsf2Magic.size());
  auto version = in.u32();
  auto header_size = in.u32();
  auto flags = in.u32();
  auto count = in.u32();
  auto bytes_per_glyph = in.u32();
  auto height = in.u32();
  auto width = in.u32();
  // One check after all seven reads is enough, because a failed read does not move the position.
  // The version must be present, but its value is not examined.
  if (!version || !header_size || !flags || !count || !bytes_per_glyph || !height || !width) {
    return fail(error, "PSF2 header is truncated");
  }
  if (*count == 0 || *count > kMaxGlyphs) return fail(error, "PSF2 glyph count is out of range");
  if (*width == 0 || *height == 0 || *width > kMaxSide || *height > kMaxSide) {
    return fail(error, "PSF2 glyph size is out of range");
  }
  // Rows are padded to whole bytes: 9 pixels take (9 + 7) / 8 = 2 bytes, so 4 lines need 8. The
  // range checks above must come first to bound the product.
  if (*bytes_per_glyph != *height * ((*width + 7) / 8)) {
    return fail(error, "PSF2 glyph byte count does not match its width and height");
  }
  // The bitmaps start at the stated header size, so a longer header is skipped over.
  if (*header_size < kPsf2HeaderSize || !in.seek(*header_size)) {
    return fail(error, "PSF2 header size is out of range");
  }
  font->width = static_cast<int>(*width);
  font->height = static_cast<int>(*height);
  font->glyph_count = static_cast<int>(*count);
  font->bytes_per_glyph = *bytes_per_glyph;
  if (!read_bitmaps(in, font, error)) return false;
  if ((*flags & kPsf2HasTable) == 0) return true;
  return read_psf2_table(in, font, error);
}

}  // namespace

// The index must lie from 0 to glyph_count - 1. The span points into bitmaps, so it lasts only
// until that vector is changed or destroyed.
std::span<const std::uint8_t> PsfFont::glyph(int index) const {
  return std::span(bitmaps).subspan(static_cast<std::size_t>(index) * bytes_per_glyph,
                                    bytes_per_glyph);
}

// After a failure *font may be partly filled, so use it only when the result is true.
bool parse_psf(std::span<const std::uint8_t> bytes, PsfFont* font, std::string* error) {
  *font = PsfFont{};
  Reader in(bytes);
  if (starts_with(bytes, kPsf2Magic)) return parse_psf2(in, font, error);
  if (starts_with(bytes, kPsf1Magic)) return parse_psf1(in, font, error);
  return fail(error, "not a PSF font (unknown magic number)");
}

}  // namespace tools
