// The reverse character map, and UTF-8 text read through it.
#include "frontends/keyboard/cp437_text.h"

#include "frontends/keyboard/utf8.h"
#include "platform/font.h"

namespace frontends::keyboard {

std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
  // The first byte that shows it; a look through the 256 is as quick as any table for the few
  // characters typed or scripted.
  for (int b = 0; b < platform::kGlyphCount; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (platform::cp437_to_unicode(byte) == c) return byte;
  }
  return std::nullopt;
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
