// The header's fields in their order, each read with the command line's own checks.
#include "app/trace_header.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/option_values.h"
#include "frontends/keyboard/shown_text.h"
#include "frontends/replay/trace_lines.h"

namespace app {
namespace {

using ClockKind = frontends::run::ClockSetting::Kind;

// Shared by no87, which finds the entry with it, and read_header, which rebuilds the entry from
// it, so the written and the read form agree.
constexpr std::string_view kNo87 = "NO87=";

// One table for both directions: clock_name looks up the word for a kind, clock_kind the kind for
// a word.
constexpr std::array<std::pair<std::string_view, ClockKind>, 3> kClocks{{
    {"local", ClockKind::local},
    {"pc", ClockKind::pc_ticks},
    {"scripted", ClockKind::scripted},
}};

std::string_view adapter_name(platform::Adapter a) {
  return a == platform::Adapter::vga ? "vga" : a == platform::Adapter::ega ? "ega" : "mono";
}

// A kind without a row in kClocks is written as the first row's word, local, so a new kind needs
// its row or the trace names the wrong clock.
std::string_view clock_name(ClockKind kind) {
  for (const auto& [name, k] : kClocks) {
    if (k == kind) return name;
  }
  return kClocks.front().first;
}

std::string_view handle_name(bool console) { return console ? "console" : "redirected"; }

// The value of the environment's first NO87 entry, as the program reads it.
std::string_view no87(const std::vector<std::string>& environment) {
  // The first match wins and later duplicates are ignored. The view returned points into the
  // environment's own string.
  for (const std::string& entry : environment) {
    if (std::string_view(entry).starts_with(kNo87))
      return std::string_view(entry).substr(kNo87.size());
  }
  // No entry gives the same empty view as an entry with an empty value, so both are written as a
  // bare no87= field.
  return {};
}

std::string hex(std::string_view bytes) {
  std::string out;
  char two[3];
  for (char c : bytes) {
    // Without the cast, a byte such as 0xE9 in a signed char would print as FFFFFFE9, of which the
    // three-character buffer keeps only FF.
    std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(c));
    out += two;
  }
  return out;
}

// `why` may hold a value of the line as the command line's checks show it, unescaped.
[[noreturn]] void not_a_header(std::string_view why) {
  throw BadOption{"line 1 is not the first line of a trace: " +
                  frontends::keyboard::escape_controls(why)};
}

// Hex pairs as the bytes they write; nothing when `text` is not such pairs.
std::optional<std::string> bytes_of(std::string_view text) {
  // Empty text passes this test and gives an empty string, which is a valid value and differs from
  // nullopt.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::string_view two = text.substr(i, 2);
    // Tested before std::stoi, which by itself would take "4g" as 4, allow a sign or lower case,
    // and throw on "zz".
    if (two.find_first_not_of("0123456789ABCDEF") != std::string_view::npos) return std::nullopt;
    bytes += static_cast<char>(std::stoi(std::string(two), nullptr, 16));
  }
  return bytes;
}

// The order is a contract: header_line writes the fields in it, and read_header picks the values
// by these positions, v[0] for adapter up to v[6] for no87.
constexpr std::array<std::string_view, 7> kFields{"adapter", "text-mode", "dos-version", "clock",
                                                  "input",   "output",    "no87"};

// The values of the fields after the version, in their order.
std::vector<std::string_view> field_values(std::string_view line) {
  std::vector<std::string_view> words;
  // The bound is <= so that a trailing space still yields a last, empty word: "a " has size 2,
  // gives "a", then at is 2 and gives "". A doubled space likewise adds an empty word, which the
  // count below refuses.
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  // Must come before words[2 + i] is indexed. The first two words are only counted here; their
  // text is checked when read_header compares the whole line.
  if (words.size() != 2 + kFields.size()) {
    not_a_header("it has " + std::to_string(words.size()) + " words, not " +
                 std::to_string(2 + kFields.size()));
  }
  std::vector<std::string_view> values;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const std::string name = std::string(kFields[i]) + "=";
    const std::string_view word = words[2 + i];
    if (!word.starts_with(name)) {
      not_a_header("where " + name + " belongs it has " + frontends::keyboard::in_quotes(word));
    }
    // The values are views into the caller's line, so they are good only as long as its characters
    // are.
    values.push_back(word.substr(name.size()));
  }
  return values;
}

// M.mm, as DOS reports a version: 2.10 is major 2, minor 10.
platform::DosVersion dos_version(std::string_view text) {
  const std::size_t dot = text.find('.');
  // Without a dot both parts stay empty and the text is refused. "6.2" passes here as minor 2, but
  // is written again as 6.02 and so fails read_header's final comparison.
  const std::optional<long> major =
      dot == std::string_view::npos ? std::nullopt : parse_number(text.substr(0, dot), 0, 99);
  const std::optional<long> minor =
      dot == std::string_view::npos ? std::nullopt : parse_number(text.substr(dot + 1), 0, 99);
  if (!major || !minor) not_a_header("bad DOS version " + frontends::keyboard::in_quotes(text));
  return {static_cast<int>(*major), static_cast<int>(*minor)};
}

ClockKind clock_kind(std::string_view text) {
  for (const auto& [name, kind] : kClocks) {
    if (text == name) return kind;
  }
  not_a_header("bad clock " + frontends::keyboard::in_quotes(text));
}

bool is_console(std::string_view field, std::string_view text) {
  if (text != handle_name(true) && text != handle_name(false)) {
    not_a_header("bad " + std::string(field) + " " + frontends::keyboard::in_quotes(text));
  }
  return text == handle_name(true);
}

}  // namespace

std::string header_line(const TraceHeader& h) {
  const platform::MachineConfig& m = h.machine;
  char dos[16];
  // The remainders hold each part to two digits, the most that dos_version reads back; %02d pads
  // the minor, so 2 becomes 02.
  std::snprintf(dos, sizeof dos, "%d.%02d", m.dos_version.major % 100, m.dos_version.minor % 100);
  return std::string(frontends::replay::kVersionWords) +
         std::to_string(frontends::replay::kTraceVersion) +
         " adapter=" + std::string(adapter_name(m.adapter)) +
         " text-mode=" + std::to_string(m.text_cols) + "x" + std::to_string(m.text_rows) +
         " dos-version=" + dos + " clock=" + std::string(clock_name(h.clock)) +
         " input=" + std::string(handle_name(h.input_is_console)) +
         " output=" + std::string(handle_name(h.output_is_console)) +
         " no87=" + hex(no87(m.environment));
}

TraceHeader read_header(std::string_view line) {
  const std::vector<std::string_view> v = field_values(line);
  TraceHeader h;
  try {
    h.machine.adapter = adapter_value(v[0]);
    text_mode_value(v[1], h.machine);
  } catch (const BadOption& bad) {
    not_a_header(bad.message);
  }
  h.machine.dos_version = dos_version(v[2]);
  h.clock = clock_kind(v[3]);
  h.input_is_console = is_console("input", v[4]);
  h.output_is_console = is_console("output", v[5]);
  const std::optional<std::string> no87_value = bytes_of(v[6]);
  if (!no87_value) not_a_header("bad NO87 value " + frontends::keyboard::in_quotes(v[6]));
  // An empty value adds no entry, so a run that had NO87 set to nothing reads back as one without
  // it; both write the same line.
  if (!no87_value->empty()) h.machine.environment.push_back(std::string(kNo87) + *no87_value);
  // Each value has one way of being written: the run writes this line again as it is.
  if (header_line(h) != line) not_a_header("it is not written as rings writes it");
  return h;
}

}  // namespace app
