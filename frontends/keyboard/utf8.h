// frontends/keyboard/utf8.h
// UTF-8 one character at a time: strict decoding, for text that reaches the PC as CP437 bytes, and
// encoding, for the glyphs sent to a terminal.
#ifndef FRONTENDS_KEYBOARD_UTF8_H_
#define FRONTENDS_KEYBOARD_UTF8_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace frontends::keyboard {

struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;  // bytes taken, 1 to 4
};

// Decodes the character that starts at `offset` in `text`. Returns nothing for a malformed
// sequence: a stray continuation byte, a truncated sequence, an overlong form, a surrogate or a
// value above U+10FFFF. REQUIRES: offset < text.size().
std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t offset);

// Appends `c` to `out` in UTF-8, in the shortest form. REQUIRES: `c` is a Unicode scalar value.
void append_utf8(std::string& out, char32_t c);

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_UTF8_H_
