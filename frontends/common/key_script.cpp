// STUB
#include "frontends/common/key_script.h"
namespace frontends {
std::optional<KeyScript> parse_key_script(std::string_view script, std::string*,
    std::function<std::optional<std::uint8_t>(char32_t)>) {
  KeyScript k;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script.substr(i, 7) == "{Enter}") { k.items.push_back({{13, 0x1C}, 0}); i += 6; continue; }
    k.items.push_back({{static_cast<std::uint8_t>(script[i]), 0}, 0});
  }
  return k;
}
}
