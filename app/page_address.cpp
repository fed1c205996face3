// Splitting at & and =, and percent escapes, exactly and only.
#include "app/page_address.h"

#include <algorithm>
#include <optional>

#include "app/option_values.h"
#include "frontends/keyboard/shown_text.h"

namespace app {
namespace {

using frontends::keyboard::in_quotes;

// Turns the two halves of an address into a list of names and values. address_parameters sends the
// query and then the fragment through add_parameters, which cuts at & and hands each piece that is
// not empty to parameter; that one splits at the first = and decodes both sides apart. Cutting
// comes before decoding, so an escaped & or = lands inside a name or a value and divides nothing.
// A BadOption from any piece ends the whole parse, and no partial list comes back.
std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// `text` with its percent escapes decoded; `part` is the parameter it is from, for the error.
std::string decoded(std::string_view text, std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // The length is tested before each read, so a % near the end looks at nothing past the view:
    // "a%2" finds high 2 and no low, and is refused.
    const std::optional<int> high = i + 1 < text.size() ? hex_digit(text[i + 1]) : std::nullopt;
    const std::optional<int> low = i + 2 < text.size() ? hex_digit(text[i + 2]) : std::nullopt;
    if (!high || !low) {
      throw BadOption{"bad percent escape in " + in_quotes(part) +
                      ": expected % and two hex digits"};
    }
    out += static_cast<char>(*high * 16 + *low);
    // With the loop's own step this passes the whole escape, so decoded bytes are not scanned
    // again: %2541 gives %41, not A.
    i += 2;
  }
  return out;
}

bool is_control_byte(char c) {
  // Where char is signed, C3 hex would compare as a negative number, below 20 hex, and UTF-8 text
  // would be refused.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

AddressParameter parameter(std::string_view part) {
  const std::size_t equals = part.find('=');
  AddressParameter p;
  // Without an = the position is npos, and substr then takes the whole part as the name.
  p.name = decoded(part.substr(0, equals), part);
  p.has_value = equals != std::string_view::npos;
  if (p.has_value) p.value = decoded(part.substr(equals + 1), part);
  const std::string whole = p.has_value ? p.name + "=" + p.value : p.name;
  if (std::any_of(whole.begin(), whole.end(), is_control_byte)) {
    throw BadOption{"a control character in " + in_quotes(whole)};
  }
  return p;
}

void add_parameters(std::string_view list, std::vector<AddressParameter>& out) {
  while (!list.empty()) {
    const std::size_t amp = list.find('&');
    const std::string_view part = list.substr(0, amp);
    if (!part.empty()) out.push_back(parameter(part));
    // After the last piece amp is npos; adding 1 would wrap to 0, remove nothing and loop for
    // ever.
    if (amp == std::string_view::npos) break;
    list.remove_prefix(amp + 1);
  }
}

}  // namespace

std::vector<AddressParameter> address_parameters(std::string_view query,
                                                 std::string_view fragment) {
  std::vector<AddressParameter> out;
  add_parameters(query, out);
  add_parameters(fragment, out);
  return out;
}

}  // namespace app
