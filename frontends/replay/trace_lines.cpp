// Each kind of line as a form with fields, matched character by character.
#include "frontends/replay/trace_lines.h"

#include <array>
#include <cstdio>

namespace frontends::replay {
namespace {

// A line's form: its text, with fields written as {d} (a whole number, up to 19 digits), {x2},
// {x4}, {x8}, {x16} (that many upper-case hex digits), {hex} (pairs of them, none or more) and {t}
// (a time of day, HH:MM:SS.cc). `io` tells the reads of redirected input apart.
struct Form {
  LineKind kind;
  // A '{' must have its '}', and the name between them must be one that read_field knows.
  std::string_view pattern;
  // line_of copies this into the line's input status; for the other kinds it is not looked at.
  platform::IoStatus io = platform::IoStatus::ok;
};

// read_line takes the first form that matches the whole text, so "pause" cannot claim "pause ends
// char=00 scan=00" although it comes first. The order of the fields within a form is the order
// line_of reads the values in. The screen forms here and screen_line() in the header have to agree
// on which lines are a screen's.
constexpr std::array kForms{
    Form{LineKind::key, "key char={x2} scan={x2}"},
    Form{LineKind::clock, "clock time={t}"},
    Form{LineKind::input, "input byte={x2}"},
    Form{LineKind::input, "input end", platform::IoStatus::end},
    Form{LineKind::input, "input fault", platform::IoStatus::fault},
    Form{LineKind::output_fault, kOutputFaultLine},
    Form{LineKind::quit, "quit picture={x16}"},
    Form{LineKind::figure, "figure n={d} clock={x8} ends={d},{d},{d},{d} line={d} rings={d}"},
    Form{LineKind::program, "answer entry={hex} accepted single={x8}"},
    Form{LineKind::program, "answer entry={hex} refused"},
    Form{LineKind::program, "answer entry={hex} error={d}"},
    Form{LineKind::program, "error code={x4}"},
    Form{LineKind::program, "exit status={d}"},
    Form{LineKind::screen, "window waits generation={d}"},
    Form{LineKind::screen, "pause"},
    Form{LineKind::screen, "pause ends char={x2} scan={x2}"},
};

// The values of a line's fields, in order; a time of day gives four.
struct Fields {
  // The figure's form fills all eight: n, clock, the four ends, line and rings. A form with more
  // values would make add() return false and so match no line. The zeros matter as well: "input
  // end" adds no value, and line_of still reads values[0] as its byte.
  std::array<std::uint64_t, 8> values{};
  std::size_t count = 0;
  bool add(std::uint64_t v) {
    if (count == values.size()) return false;
    values[count++] = v;
    return true;
  }
};

// Lower-case digits give -1, so "key char=0d scan=1C" is refused.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes exactly `count` digits off the front, and leaves `text` as it was on failure. A digit adds
// four bits, so sixteen of them just fill the value: "1C" gives 1, then 1 * 16 + 12 = 28.
bool hex_digits(std::string_view& text, std::size_t count, std::uint64_t& value) {
  if (text.size() < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int digit = hex_value(text[i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  text.remove_prefix(count);
  return true;
}

// Takes one digit or more, up to `most`. With 19 the largest value is 9999999999999999999, which
// is below 2^64, so the sum cannot overflow. A twentieth digit stays in `text` and fails against
// whatever the pattern has next.
bool decimal(std::string_view& text, std::size_t most, std::uint64_t& value) {
  std::size_t n = 0;
  value = 0;
  while (n < text.size() && n < most && text[n] >= '0' && text[n] <= '9') {
    value = value * 10 + static_cast<std::uint64_t>(text[n] - '0');
    ++n;
  }
  text.remove_prefix(n);
  return n > 0;
}

bool expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// HH:MM:SS.cc, each part two digits and in its range.
bool time_of_day(std::string_view& text, Fields& fields) {
  constexpr std::array<std::uint64_t, 4> kLimits{24, 60, 60, 100};
  // The null stands for no separator after the hundredths; what follows them is for matches() to
  // check.
  constexpr std::array<char, 4> kAfter{':', ':', '.', '\0'};
  for (std::size_t i = 0; i < kLimits.size(); ++i) {
    std::uint64_t part = 0;
    // decimal() shortens this copy of the view and not `text`, which moves on below once the part
    // has passed. The copy must end up empty: "1:" yields the digit 1 but leaves the colon, so a
    // part of one digit is refused.
    std::string_view two = text.substr(0, 2);
    if (two.size() != 2 || !decimal(two, 2, part) || !two.empty() || part >= kLimits[i])
      return false;
    text.remove_prefix(2);
    if (kAfter[i] != '\0' && !expect(text, kAfter[i])) return false;
    // The result can be dropped because the one form with a time of day has no other field, and
    // its four values fit in the eight places.
    fields.add(part);
  }
  return true;
}

bool read_field(std::string_view name, std::string_view& text, Fields& fields) {
  std::uint64_t value = 0;
  if (name == "d") return decimal(text, 19, value) && fields.add(value);
  if (name == "t") return time_of_day(text, fields);
  if (name == "hex") {
    // Digits go in pairs: of "333" the first two are taken and the last 3 then fails against the
    // space in the pattern. No value is added, so the length of an entry is not bound by the room
    // in Fields.
    while (text.size() >= 2 && hex_value(text[0]) >= 0 && hex_value(text[1]) >= 0)
      text.remove_prefix(2);
    return true;
  }
  // A name not tested for ends up here as sixteen digits, so a new sort of field needs its own
  // branch above.
  const std::size_t width = name == "x2" ? 2 : name == "x4" ? 4 : name == "x8" ? 8 : 16;
  return hex_digits(text, width, value) && fields.add(value);
}

// Walks the pattern and the text together, without backtracking: a field takes what it can, and
// the pattern goes on from there.
bool matches(std::string_view pattern, std::string_view text, Fields& fields) {
  while (!pattern.empty()) {
    if (pattern.front() != '{') {
      if (!expect(text, pattern.front())) return false;
      pattern.remove_prefix(1);
      continue;
    }
    const std::size_t close = pattern.find('}');
    // For "{x2} scan=" the closing brace is at 3, so the name is the 2 characters from 1, "x2",
    // and 4 characters are then dropped from the pattern.
    const std::string_view name = pattern.substr(1, close - 1);
    pattern.remove_prefix(close + 1);
    if (!read_field(name, text, fields)) return false;
  }
  // Text left over is a mismatch, so "exit status=0 " with its trailing space is no line of a
  // trace.
  return text.empty();
}

TraceLine line_of(const Form& form, const Fields& f) {
  TraceLine line;
  line.kind = form.kind;
  const auto& v = f.values;
  switch (form.kind) {
    case LineKind::key:
      // Two hex digits are at most FF, so the casts to a byte lose nothing.
      line.key = {static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1])};
      break;
    case LineKind::clock:
      line.time = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                   static_cast<int>(v[3])};
      break;
    case LineKind::input:
      line.input = {form.io, static_cast<std::uint8_t>(v[0])};
      break;
    case LineKind::quit:
      line.picture = v[0];
      break;
    // These kinds give nothing but their kind. They are listed instead of left to a default so
    // that a compiler can warn when a new kind is not handled.
    case LineKind::output_fault:
    case LineKind::figure:
    case LineKind::program:
    case LineKind::screen:
      break;
  }
  return line;
}

}  // namespace

std::optional<TraceLine> read_line(std::string_view text) {
  for (const Form& form : kForms) {
    // Made anew for each form, since one that failed partway may already have added values.
    Fields fields;
    if (matches(form.pattern, text, fields)) return line_of(form, fields);
  }
  return std::nullopt;
}

std::string clock_line(platform::TimeOfDay t) {
  char text[64];
  std::snprintf(text, sizeof text, "clock time=%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds,
                t.hundredths);
  return text;
}

std::string input_line(platform::ReadResult r) {
  if (r.status == platform::IoStatus::end) return "input end";
  if (r.status == platform::IoStatus::fault) return "input fault";
  char text[16];
  // Thirteen characters and the null fit in the 16. The digits must be upper case, or read_line
  // would refuse the line written here.
  std::snprintf(text, sizeof text, "input byte=%02X", r.byte);
  return text;
}

std::string quit_line(std::uint64_t picture) {
  char text[40];
  // Padded with zeros to sixteen digits because the {x16} of the quit form takes exactly that
  // many.
  std::snprintf(text, sizeof text, "quit picture=%016llX",
                static_cast<unsigned long long>(picture));
  return text;
}

}  // namespace frontends::replay
