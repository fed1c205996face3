// Text typed or pasted as Unicode, turned back into the PC's character bytes (CP437).
#ifndef FRONTENDS_KEYBOARD_CP437_TEXT_H_
#define FRONTENDS_KEYBOARD_CP437_TEXT_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace frontends::keyboard {

// The CP437 byte that shows `c` (the reverse of platform::cp437_to_unicode), or nothing.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// The characters of UTF-8 `text` as CP437 bytes; characters without one, and malformed
// sequences, are left out.
std::vector<std::uint8_t> utf8_to_cp437(std::string_view text);

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_CP437_TEXT_H_
