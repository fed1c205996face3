// The shared options' checks, each with its one-line error.
#include "app/option_values.h"

#include <charconv>

#include "frontends/common/cp437_text.h"
#include "frontends/common/shown_text.h"

namespace app {

using frontends::common::in_quotes;

std::optional<long> parse_number(std::string_view text, long low, long high) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

frontends::common::ClockSetting clock_value(std::string_view text) {
  std::string error;
  const std::optional<frontends::common::ClockSetting> clock =
      frontends::common::parse_clock(text, &error);
  if (!clock) throw BadOption{error};
  return *clock;
}

frontends::common::KeyScript key_script_value(std::string_view text) {
  std::string error;
  std::optional<frontends::common::KeyScript> keys =
      frontends::common::parse_key_script(text, &error, frontends::common::unicode_to_cp437);
  if (!keys) throw BadOption{"bad key script: " + error};
  return std::move(*keys);
}

std::optional<long> speed_value(std::string_view text) {
  if (text == "max") return std::nullopt;
  const std::optional<long> pixels = parse_number(text, 1, 1'000'000'000);
  if (!pixels) {
    throw BadOption{"bad speed " + in_quotes(text) +
                    ": expected max or PIXELS_PER_SECOND from 1 to 1000000000"};
  }
  return *pixels;
}

void text_mode_value(std::string_view text, platform::MachineConfig& machine) {
  const std::size_t x = text.find('x');
  const std::optional<long> cols =
      x == std::string::npos ? std::nullopt : parse_number(text.substr(0, x), 16, 255);
  const std::optional<long> rows =
      x == std::string::npos ? std::nullopt : parse_number(text.substr(x + 1), 3, 255);
  if (!cols || !rows) {
    throw BadOption{"bad text mode " + in_quotes(text) +
                    ": expected COLSxROWS, 16 to 255 columns and 3 to 255 rows"};
  }
  machine.text_cols = static_cast<int>(*cols);
  machine.text_rows = static_cast<int>(*rows);
}

platform::Adapter adapter_value(std::string_view text) {
  if (text == "vga") return platform::Adapter::vga;
  if (text == "ega") return platform::Adapter::ega;
  if (text == "mono") return platform::Adapter::mono;
  throw BadOption{"--adapter: " + std::string(text) + " not in {vga,ega,mono}"};
}

}  // namespace app
