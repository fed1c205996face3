// The reverse character map, and UTF-8 text read through it.
#include "frontends/keyboard/cp437_text.h"

#include <unordered_map>

#include "frontends/keyboard/utf8.h"
#include "platform/font.h"

namespace frontends::keyboard {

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
    const std::optional<Utf8Char> c = decode_utf8(text, at);
    if (!c) {  // a malformed sequence: skip its first byte and read on
      ++at;
      continue;
    }
    at += c->length;
    if (const auto b = unicode_to_cp437(c->code_point)) bytes.push_back(*b);
  }
  return bytes;
}

}  // namespace frontends::keyboard
