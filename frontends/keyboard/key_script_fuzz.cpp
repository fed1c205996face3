// Fuzzes the `--keys` parser: any bytes must parse without fault into keystrokes and waits of at
// least one figure, or be refused with one line that shows no control byte raw.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/keyboard/key_script.h"

namespace {

void check(const std::optional<frontends::keyboard::KeyScript>& script, const std::string& error) {
  if (!script) {
    if (error.empty()) __builtin_trap();
    for (char c : error) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || b == 0x7F) __builtin_trap();
    }
    return;
  }
  for (const frontends::keyboard::ScriptItem& item : script->items)
    if (item.wait_figures < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  check(frontends::keyboard::parse_key_script(text, &error), error);
  // With a map that knows one non-ASCII character, as the front ends pass CP437's.
  const frontends::keyboard::Cp437Map map = [](char32_t c) -> std::optional<std::uint8_t> {
    if (c == U'é') return 0x82;
    return std::nullopt;
  };
  error.clear();
  check(frontends::keyboard::parse_key_script(text, &error, map), error);
  return 0;
}
