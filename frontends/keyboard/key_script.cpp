// frontends/keyboard/key_script.cpp
// Reads a `--keys` script left to right into keystrokes and waits, stopping at the first bad part
// with a message that names it.
#include "frontends/keyboard/key_script.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include "frontends/keyboard/ascii_case.h"
#include "frontends/keyboard/shown_text.h"
#include "frontends/keyboard/utf8.h"

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

// Walks a script once from left to right, with the byte offset, the items so far and the error
// text kept in one parser object. At each offset an opening brace leads to a literal brace, a
// wait, a raw key or a named key; anything else is decoded as one UTF-8 character. A part that
// parses appends one item and moves the offset past its bytes. A part that fails leaves the offset
// where it is, so the message points at the part's first byte, and the parse ends there.
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kAsciiDelete = 0x7F;

std::string code_point_name(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Every blank ends a word, so two in a row give an empty word between them: "wait  1" splits into
// three words and fails the count. Even empty text gives one word, which makes words[0] valid for
// callers.
std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t blank = text.find(' '); blank != std::string_view::npos;
       blank = text.find(' ', start)) {
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  words.push_back(text.substr(start));
  return words;
}

// A whole-word number in `base`, rejecting signs, blanks and trailing text that from_chars would
// stop at.
template <typename Number>
std::optional<Number> parse_number(std::string_view word, int base) {
  Number value{};
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
  // from_chars accepts a minus sign for signed types, hence the explicit check, and the emptiness
  // test must come before word[0]. A number too large for the type shows up in ec, as 2147483648
  // does for an int.
  if (word.empty() || word[0] == '-' || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::optional<int> wait_count(const std::vector<std::string_view>& words) {
  if (words.size() != 2) return std::nullopt;
  const std::optional<int> count = parse_number<int>(words[1], 10);
  // Zero is refused because an item with wait_figures 0 counts as a keystroke.
  if (!count || *count < 1) return std::nullopt;
  return count;
}

std::optional<Keystroke> raw_keystroke(const std::vector<std::string_view>& words) {
  // At most two hex digits keep each value within FF, so the casts to a byte below lose nothing.
  if (words.size() != 3 || words[1].size() > 2 || words[2].size() > 2) return std::nullopt;
  const std::optional<unsigned> char_code = parse_number<unsigned>(words[1], 16);
  const std::optional<unsigned> scan_code = parse_number<unsigned>(words[2], 16);
  if (!char_code || !scan_code) return std::nullopt;
  return Keystroke{static_cast<std::uint8_t>(*char_code), static_cast<std::uint8_t>(*scan_code)};
}

// Holds a view of the script and a reference to the map, so both must outlive the parser. The
// results are moved out at the end, so one object serves one parse.
class ScriptParser {
 public:
  ScriptParser(std::string_view script, const Cp437Map& to_cp437)
      : script_(script), to_cp437_(to_cp437) {}

  std::optional<KeyScript> parse(std::string* error) {
    while (offset_ < script_.size()) {
      const bool ok = script_[offset_] == '{' ? parse_braces() : parse_character();
      if (!ok) {
        if (error != nullptr) *error = std::move(error_);
        return std::nullopt;
      }
    }
    return std::move(result_);
  }

 private:
  // At a "{": a literal brace, a command or a named key.
  bool parse_braces() {
    // Tested before the search for a closing brace: "{{Enter}" types a brace and then the six
    // characters of "Enter}".
    if (script_.substr(offset_, 2) == "{{") return add_key(key_for_char('{'), 2);
    // The first closing brace ends the part, so no key name can contain one.
    const std::size_t close = script_.find('}', offset_ + 1);
    if (close == std::string_view::npos) return fail("unterminated \"{\"");
    const std::string_view braced = script_.substr(offset_, close - offset_ + 1);
    const std::string_view content = braced.substr(1, braced.size() - 2);
    if (content.empty()) return fail("empty key name \"{}\"");
    const std::vector<std::string_view> words = split_words(content);
    // Only the first word decides, so a bare {wait} gets the message about waits and not the one
    // about unknown key names.
    if (equals_ignoring_case(words[0], "wait")) return parse_wait(braced, words);
    if (equals_ignoring_case(words[0], "key")) return parse_raw_key(braced, words);
    const std::optional<Keystroke> key = key_for_name(content);
    if (!key) return fail("unknown key name " + in_quotes(content));
    return add_key(*key, braced.size());
  }

  bool parse_wait(std::string_view braced, const std::vector<std::string_view>& words) {
    const std::optional<int> count = wait_count(words);
    if (!count) {
      return fail("bad wait " + in_quotes(braced),
                  ": expected {wait N} with N from 1 to " +
                      std::to_string(std::numeric_limits<int>::max()));
    }
    return add(ScriptItem{Keystroke{}, *count}, braced.size());
  }

  bool parse_raw_key(std::string_view braced, const std::vector<std::string_view>& words) {
    const std::optional<Keystroke> key = raw_keystroke(words);
    if (!key) {
      return fail("bad raw key " + in_quotes(braced), ": expected {key CC SS} with two hex bytes");
    }
    return add_key(*key, braced.size());
  }

  bool parse_character() {
    const std::optional<Utf8Char> c = decode_utf8(script_, offset_);
    if (!c) return fail("invalid UTF-8");
    const char32_t cp = c->code_point;
    if (cp < kFirstPrintable || cp == kAsciiDelete) {
      return fail("control character " + code_point_name(cp),
                  ": write keys such as {Enter} or {Tab} by name");
    }
    if (cp < 0x80) return add_key(key_for_char(static_cast<std::uint8_t>(cp)), c->length);
    const std::string what = "character " + in_quotes(script_.substr(offset_, c->length)) + " (" +
                             code_point_name(cp) + ")";
    // An empty std::function tests false, and calling it would throw.
    if (!to_cp437_) return fail(what, ": only ASCII can be typed without a code page 437 map");
    const std::optional<std::uint8_t> byte = to_cp437_(cp);
    if (!byte) return fail(what, ": not in code page 437");
    // Byte 0 would arrive as the break entry, not as a character.
    if (*byte == 0) return fail(what, ": maps to byte 0, which no key types");
    // The mapped byte may be a control code: 01 becomes 01/1E, the same keystroke as Ctrl+A.
    return add_key(key_for_char(*byte), c->length);
  }

  bool add_key(Keystroke key, std::size_t length) { return add(ScriptItem{key, 0}, length); }

  // Appends `item`, read from the next `length` bytes of the script.
  bool add(ScriptItem item, std::size_t length) {
    result_.items.push_back(item);
    offset_ += length;
    return true;
  }

  bool fail(const std::string& what, const std::string& hint = "") {
    error_ = what + " at offset " + std::to_string(offset_) + hint;
    return false;
  }

  std::string_view script_;
  const Cp437Map& to_cp437_;
  std::size_t offset_ = 0;  // byte offset of the part being read
  KeyScript result_;
  std::string error_;
};

}  // namespace

std::optional<KeyScript> parse_key_script(std::string_view script, std::string* error) {
  // The temporary empty map lives until the end of this statement, long enough for the parser's
  // reference to it.
  return parse_key_script(script, error, Cp437Map{});
}

std::optional<KeyScript> parse_key_script(std::string_view script, std::string* error,
                                          const Cp437Map& to_cp437) {
  return ScriptParser(script, to_cp437).parse(error);
}

}  // namespace frontends::keyboard
