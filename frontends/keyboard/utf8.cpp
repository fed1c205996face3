// frontends/keyboard/utf8.cpp
// One-character UTF-8 decoder that refuses every malformed form rather than guessing, and the
// encoder, both from one table of lead-byte forms.
#include "frontends/keyboard/utf8.h"

#include <cassert>
#include <iterator>

namespace frontends::keyboard {
namespace {

// The lead-byte forms: the bits of the lead byte that carry the value, and the smallest value each
// length may encode, which rejects overlong sequences.
struct LeadForm {
  unsigned char mask;
  unsigned char pattern;
  std::size_t length;
  char32_t minimum;
};

constexpr LeadForm kLeadForms[] = {{0x80, 0x00, 1, 0x0000},
                                   {0xE0, 0xC0, 2, 0x0080},
                                   {0xF0, 0xE0, 3, 0x0800},
                                   {0xF8, 0xF0, 4, 0x10000}};

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t offset) {
  assert(offset < text.size());
  const auto lead = static_cast<unsigned char>(text[offset]);
  for (const LeadForm& form : kLeadForms) {
    if ((lead & form.mask) != form.pattern) continue;
    if (text.size() - offset < form.length) return std::nullopt;
    char32_t value = lead & static_cast<unsigned char>(~form.mask);
    for (std::size_t i = 1; i < form.length; ++i) {
      const auto next = static_cast<unsigned char>(text[offset + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3Fu);
    }
    if (value < form.minimum || value > kMaxCodePoint || is_surrogate(value)) return std::nullopt;
    return Utf8Char{value, form.length};
  }
  return std::nullopt;  // a continuation byte or F8..FF where a character should start
}

void append_utf8(std::string& out, char32_t c) {
  assert(c <= kMaxCodePoint && !is_surrogate(c));
  const LeadForm* form = std::begin(kLeadForms);
  while (form + 1 != std::end(kLeadForms) && c >= (form + 1)->minimum) ++form;
  std::size_t shift = 6 * (form->length - 1);
  out += static_cast<char>(form->pattern | (c >> shift));
  while (shift > 0) {
    shift -= 6;
    out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
  }
}

}  // namespace frontends::keyboard
