// frontends/keyboard/ascii_case.h
// Case-insensitive comparison of ASCII words, for key names and script commands.
#ifndef FRONTENDS_KEYBOARD_ASCII_CASE_H_
#define FRONTENDS_KEYBOARD_ASCII_CASE_H_

#include <cstddef>
#include <string_view>

namespace frontends::keyboard {

inline char ascii_to_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_to_lower(a[i]) != ascii_to_lower(b[i])) return false;
  }
  return true;
}

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_ASCII_CASE_H_
