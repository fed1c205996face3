// Terminal bytes, 7-bit and 8-bit, and the events they are read as, whole and split anywhere.
#include "frontends/terminal/escape_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace frontends::terminal {
namespace {

using Kind = EscapeEvent::Kind;

// Bytes outside 21h-7Eh as \xNN, so that a test's expectations show what came.
std::string visible(std::string_view bytes) {
  std::string s;
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c > 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    }
  }
  return s;
}

std::string show(const EscapeEvent& e) {
  switch (e.kind) {
    case Kind::text:
      return "text(" + visible(e.text) + ") ";
    case Kind::escape:
      return "esc ";
    case Kind::escaped:
      return "escaped(" + visible(e.text) + ") ";
    case Kind::csi:
      return "csi(" + visible(e.parameters) + "|" + visible(e.intermediates) + "|" + e.final + ") ";
    case Kind::ss3:
      return std::string("ss3(") + e.final + ") ";
    case Kind::string:
      return std::string("string(") + e.final + "|" + visible(e.text) + ") ";
  }
  return "?";
}

// The events of `bytes` fed in two pieces split at `split`, then the time passing if `settle`.
std::string parse(std::string_view bytes, std::size_t split, bool settle) {
  EscapeParser parser;
  std::string events;
  const EscapeParser::Sink sink = [&events](const EscapeEvent& e) { events += show(e); };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    parser.feed(static_cast<std::uint8_t>(bytes[i]), sink);
    if (i + 1 == split) events += "/ ";  // marks where a read ends, to find the split's fault
  }
  if (settle) parser.time_passed(sink);
  return events;
}

std::string without_marks(std::string events) {
  for (std::size_t at; (at = events.find("/ ")) != std::string::npos;) events.erase(at, 2);
  return events;
}

struct Row {
  const char* what;
  std::string_view bytes;
  const char* events;
};

// Every row is also read split at every byte: the events must be the same.
void check(const Row& r, bool settle) {
  for (std::size_t split = 0; split <= r.bytes.size(); ++split) {
    EXPECT_EQ(r.events, without_marks(parse(r.bytes, split, settle)))
        << r.what << ", split at " << split;
  }
}

TEST(EscapeParser, ReadsCharactersSequencesAndStrings) {
  const Row rows[] = {
      {"ASCII and controls", "a\r\x01\x7f", "text(a) text(\\x0D) text(\\x01) text(\\x7F) "},
      {"UTF-8 character whole", "\xc3\xa9\xe2\x96\x91", "text(\\xC3\\xA9) text(\\xE2\\x96\\x91) "},
      {"UTF-8 continuation in 80h-9Fh is no C1 control", "\xc3\x9b", "text(\\xC3\\x9B) "},
      {"broken UTF-8 dropped, the byte read afresh", "\xc3x", "text(x) "},
      {"stray continuation and invalid leads dropped", "\xa9\xc0\xff\x61", "text(a) "},
      {"other C1 controls dropped", "\x84\x8d\x61", "text(a) "},
      {"ESC with a character", "\x1bx\x1b\x01", "escaped(x) escaped(\\x01) "},
      {"ESC with a UTF-8 character", "\x1b\xc3\xa9", "escaped(\\xC3\\xA9) "},
      {"ESC before a C1 control: the control alone", "\x1b\x9b\x41", "csi(||A) "},
      {"ESC ESC: the first stands alone, the second waits", "\x1b\x1b", "esc "},
      {"CSI", "\x1b[1;5D", "csi(1;5||D) "},
      {"CSI with a private marker", "\x1b[?62;4c", "csi(?62;4||c) "},
      {"CSI with an intermediate", "\x1b[?2026;2$y", "csi(?2026;2|$|y) "},
      {"8-bit CSI", "\x9b?62;4c", "csi(?62;4||c) "},
      {"SS3", "\x1bOP", "ss3(P) "},
      {"8-bit SS3", "\x8fR", "ss3(R) "},
      {"APC to ST", "\x1b_Gi=31;OK\x1b\\", "string(_|Gi=31;OK) "},
      {"DCS to ST", "\x1bP>|XTerm(379)\x1b\\", "string(P|>|XTerm(379)) "},
      {"OSC to BEL", "\x1b]11;rgb:0/0/0\x07", "string(]|11;rgb:0/0/0) "},
      {"8-bit DCS to 8-bit ST", "\x90\x31$r0m\x9c", "string(P|1$r0m) "},
      {"8-bit OSC to BEL", "\x9d\x31\x30;x\x07", "string(]|10;x) "},
      {"9Ch in a 7-bit string is part of it", "\x1b]2;\xc5\x9c\x1b\\", "string(]|2;\\xC5\\x9C) "},
      {"ESC in a string ends it unfinished", "\x1bPab\x1bx", "escaped(x) "},
      {"a control byte cuts a CSI off", "\x1b[1;\ra", "text(\\x0D) text(a) "},
      {"an ESC cuts a CSI off", "\x1b[1;\x1b[A", "csi(||A) "},
      {"a C1 introducer cuts a CSI off", "\x1b[1;\x9b\x42", "csi(||B) "},
      {"a parameter after an intermediate: malformed, dropped", "\x1b[1$2yx", "text(x) "},
      {"overlong CSI dropped whole",
       "\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1Ax", "text(x) "},
      {"SS3 cut off by a byte that cannot end it is ESC O", "\x1bO1\x1bO\r",
       "escaped(O) text(1) escaped(O) text(\\x0D) "},
      {"DCS cut off before its first byte is ESC P", "\x1bP\r\x1bP\x1bx",
       "escaped(P) text(\\x0D) escaped(P) escaped(x) "},
      {"CSI cut off before its first byte is ESC [", "\x1b[\r", "escaped([) text(\\x0D) "},
      {"8-bit introducers are no keys when cut off", "\x9b\r\x8f\r", "text(\\x0D) text(\\x0D) "},
  };
  for (const Row& r : rows) check(r, false);
}

TEST(EscapeParser, TimePassingSettlesWhatIsHeld) {
  const Row rows[] = {
      {"ESC alone", "\x1b", "esc "},
      {"ESC ESC", "\x1b\x1b", "esc esc "},
      {"SS3 introducer alone is ESC O", "\x1bO", "escaped(O) "},
      {"DCS introducer alone is ESC P", "\x1bP", "escaped(P) "},
      {"APC introducer alone is ESC _", "\x1b_", "escaped(_) "},
      {"CSI introducer alone is ESC [", "\x1b[", "escaped([) "},
      {"DCS introducer then ESC", "\x1bP\x1b", "escaped(P) esc "},
      {"unfinished CSI dropped", "\x1b[1;5", ""},
      {"unfinished string dropped", "\x1b_Gi=31", ""},
      {"unfinished string after ESC: the ESC stands alone", "\x1b_G\x1b", "esc "},
      {"unfinished UTF-8 dropped", "\xe2\x96", ""},
      {"8-bit introducer alone dropped", "\x9b", ""},
  };
  for (const Row& r : rows) check(r, true);
}

TEST(EscapeParser, WaitsOnlyWhileBytesAreHeld) {
  struct Case {
    std::string_view bytes;
    bool waiting;
  };
  const Case cases[] = {
      {"a", false},   {"\x1b", true},  {"\x1b[1", true},        {"\x1b[1A", false}, {"\xc3", true},
      {"\x9b", true}, {"\x1bP", true}, {"\x1bPx\x1b\\", false}, {"\x1bx", false},
  };
  for (const Case& c : cases) {
    EscapeParser parser;
    for (char b : c.bytes) parser.feed(static_cast<std::uint8_t>(b), [](const EscapeEvent&) {});
    EXPECT_EQ(c.waiting, parser.waiting()) << visible(c.bytes);
  }
}

}  // namespace
}  // namespace frontends::terminal
