// frontends/common/utf8.h
// Strict decoding of one UTF-8 character, for text that reaches the PC as CP437 bytes.
#ifndef FRONTENDS_COMMON_UTF8_H_
#define FRONTENDS_COMMON_UTF8_H_

#include <cstddef>
#include <optional>
#include <string_view>

namespace frontends {

struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;  // bytes taken, 1 to 4
};

// Decodes the character that starts at `offset` in `text`. Returns nothing for a malformed
// sequence: a stray continuation byte, a truncated sequence, an overlong form, a surrogate or a
// value above U+10FFFF. REQUIRES: offset < text.size().
std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t offset);

}  // namespace frontends

#endif  // FRONTENDS_COMMON_UTF8_H_
