// The reverse character map and a strict UTF-8 decoder.
#include "frontends/common/cp437_text.h"

#include <unordered_map>

#include "platform/font.h"

namespace frontends {
namespace {

constexpr char32_t kBad = 0xFFFFFFFF;

// Decodes the character at text[at], advancing `at`; kBad for a malformed or overlong sequence.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07u;
  } else {
    return kBad;
  }
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kBad;
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  return c < kLeast[extra] ? kBad : c;
}

}  // namespace

std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
  static const std::unordered_map<char32_t, std::uint8_t> map = [] {
    std::unordered_map<char32_t, std::uint8_t> m;
    for (int b = 0; b < platform::kGlyphCount; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      m.emplace(platform::cp437_to_unicode(byte), byte);
    }
    return m;
  }();
  const auto it = map.find(c);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

std::vector<std::uint8_t> utf8_to_cp437(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
  while (at < text.size()) {
    if (const auto b = unicode_to_cp437(next_code_point(text, at))) bytes.push_back(*b);
  }
  return bytes;
}

}  // namespace frontends
