// The shared options' checks, each with its one-line error.
#include "app/option_values.h"

#include <charconv>
#include <string>
#include <utility>

#include "frontends/keyboard/cp437_text.h"
#include "frontends/keyboard/shown_text.h"

namespace app {

using frontends::keyboard::in_quotes;

namespace {

constexpr std::pair<const char*, platform::Adapter> kAdapters[] = {
    {"vga", platform::Adapter::vga},
    {"ega", platform::Adapter::ega},
    {"mono", platform::Adapter::mono},
};

constexpr std::pair<const char*, frontends::picture::Aspect> kAspects[] = {
    {"monitor", frontends::picture::Aspect::monitor},
    {"square", frontends::picture::Aspect::square},
};

template <typename Table>
std::vector<std::string> names(const Table& table) {
  std::vector<std::string> out;
  for (const auto& [name, value] : table) out.emplace_back(name);
  return out;
}

// The meaning of the name `text` in `table`. The command line's parser (CLI11's IsMember)
// refuses any other name before it gets here; the page says it in the same words without the
// parser, whose streams would more than double the page's code. page_options_test holds the two
// to the same words.
template <typename Table>
auto member(const Table& table, const char* option, std::string_view text) {
  for (const auto& [name, value] : table) {
    if (text == name) return value;
  }
  std::string list;
  for (const auto& [name, value] : table) list += (list.empty() ? "{" : ",") + std::string(name);
  throw BadOption{std::string(option) + ": " + frontends::keyboard::escape_controls(text) +
                  " not in " + list + "}"};
}

// "16 to 255"
std::string range_text(TextModeRange r) {
  return std::to_string(r.low) + " to " + std::to_string(r.high);
}

}  // namespace

std::optional<long> parse_number(std::string_view text, long low, long high) {
  // Digits only: no sign ("-0" is no number of a version, a size or a speed).
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

frontends::run::ClockSetting clock_value(std::string_view text) {
  std::string error;
  const std::optional<frontends::run::ClockSetting> clock =
      frontends::run::parse_clock(text, &error);
  if (!clock) throw BadOption{error};
  return *clock;
}

frontends::keyboard::KeyScript key_script_value(std::string_view text) {
  std::string error;
  std::optional<frontends::keyboard::KeyScript> keys =
      frontends::keyboard::parse_key_script(text, &error, frontends::keyboard::unicode_to_cp437);
  if (!keys) throw BadOption{"bad key script: " + error};
  return std::move(*keys);
}

Speed speed_value(std::string_view text) {
  if (text == "max") return Speed{true, std::nullopt};
  const std::optional<long> pixels = parse_number(text, 1, 1'000'000'000);
  if (!pixels) {
    throw BadOption{"bad speed " + in_quotes(text) +
                    ": expected max or PIXELS_PER_SECOND from 1 to 1000000000"};
  }
  return Speed{true, *pixels};
}

void text_mode_value(std::string_view text, platform::MachineConfig& machine) {
  const std::size_t x = text.find('x');
  const std::optional<long> cols =
      x == std::string::npos ? std::nullopt
                             : parse_number(text.substr(0, x), kTextCols.low, kTextCols.high);
  const std::optional<long> rows =
      x == std::string::npos ? std::nullopt
                             : parse_number(text.substr(x + 1), kTextRows.low, kTextRows.high);
  if (!cols || !rows) {
    throw BadOption{"bad text mode " + in_quotes(text) + ": expected COLSxROWS, " +
                    range_text(kTextCols) + " columns and " + range_text(kTextRows) + " rows"};
  }
  machine.text_cols = static_cast<int>(*cols);
  machine.text_rows = static_cast<int>(*rows);
}

std::vector<std::string> adapter_names() { return names(kAdapters); }

platform::Adapter adapter_value(std::string_view text) {
  return member(kAdapters, "--adapter", text);
}

std::vector<std::string> aspect_names() { return names(kAspects); }

frontends::picture::Aspect aspect_value(std::string_view text) {
  return member(kAspects, "--aspect", text);
}

}  // namespace app
