// Escaping control characters and malformed UTF-8 in text shown in messages.
#include "frontends/keyboard/shown_text.h"

#include <cstdio>
#include <optional>

#include "frontends/keyboard/utf8.h"

namespace frontends::keyboard {
namespace {

// Tests the decoded value, so the pair C2h 9Bh counts as the control 9Bh.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void append_escaped(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    char escape[8];
    // Without the cast, a byte such as 9Bh would sign-extend where char is signed and lose its
    // two-digit form.
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
    out += escape;
  }
}

}  // namespace

std::string escape_controls(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<Utf8Char> c = decode_utf8(text, i);
    // A malformed byte is taken alone, so decoding resumes at the next one: in C3h followed by
    // '(', only C3h is escaped.
    const std::size_t length = c ? c->length : 1;
    const std::string_view bytes = text.substr(i, length);
    if (!c || is_control(c->code_point)) {
      append_escaped(out, bytes);
    } else {
      out += bytes;
    }
    i += length;
  }
  return out;
}

std::string in_quotes(std::string_view text) { return "\"" + escape_controls(text) + "\""; }

}  // namespace frontends::keyboard
