// The decoder's state machine and the PC keyboard's tables: which scan code each key has, and
// what Shift, Ctrl and Alt make of it in the enhanced keyboard service's form.
#include "frontends/terminal/key_decoder.h"

#include <array>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "frontends/common/cp437_text.h"
#include "frontends/common/utf8.h"

namespace terminal {
namespace {

using platform::Keystroke;

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kGrey = 0xE0;      // character code of the separate cursor keys
constexpr std::size_t kMaxSequence = 64;  // longer CSI sequences are garbage and are dropped
constexpr char32_t kKittyPause = 57362;

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The xterm modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl. Kitty adds Super,
// Hyper, Meta and the lock keys above those bits; they have no PC meaning and are ignored.
Modifiers modifiers(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The key's scan code on a US keyboard, for the printable ASCII characters; 0 for none.
std::uint8_t ascii_scan_code(char32_t c) {
  static constexpr std::array<std::uint8_t, 26> kLetters = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(0x02 + (c - '1'));
  static const std::unordered_map<char32_t, std::uint8_t> kOthers = {
      {'0', 0x0B},  {')', 0x0B}, {'!', 0x02}, {'@', 0x03}, {'#', 0x04},  {'$', 0x05}, {'%', 0x06},
      {'^', 0x07},  {'&', 0x08}, {'*', 0x09}, {'(', 0x0A}, {'-', 0x0C},  {'_', 0x0C}, {'=', 0x0D},
      {'+', 0x0D},  {'[', 0x1A}, {'{', 0x1A}, {']', 0x1B}, {'}', 0x1B},  {';', 0x27}, {':', 0x27},
      {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B}, {',', 0x33},
      {'<', 0x33},  {'.', 0x34}, {'>', 0x34}, {'/', 0x35}, {'?', 0x35},  {' ', 0x39}};
  auto it = kOthers.find(c);
  return it == kOthers.end() ? 0 : it->second;
}

// The length of the UTF-8 character that `lead` starts; 0 for a byte no character starts with.
std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Alt with a character key: char 0 and the key's scan code. The digit row has scan codes of
// its own with Alt (78h for Alt+1 ... 83h for Alt+=).
std::optional<Keystroke> alt_key(char32_t c) {
  if (c >= '1' && c <= '9') return Keystroke{0, static_cast<std::uint8_t>(0x78 + (c - '1'))};
  if (c == '0') return Keystroke{0, 0x81};
  if (c == '-') return Keystroke{0, 0x82};
  if (c == '=') return Keystroke{0, 0x83};
  const std::uint8_t scan = ascii_scan_code(c);
  if (scan == 0 || c == ' ') return std::nullopt;
  return Keystroke{0, scan};
}

// Ctrl with a character key: the control code, with the scan code of the key it is typed on.
std::optional<Keystroke> ctrl_key(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    return Keystroke{static_cast<std::uint8_t>(c & 0x1F), ascii_scan_code(c)};
  }
  switch (c) {
    case '2':
    case '@':
    case ' ':
      return Keystroke{0, 0x03};
    case '6':
    case '^':
      return Keystroke{0x1E, 0x07};
    case '-':
    case '_':
      return Keystroke{0x1F, 0x0C};
    case '[':
      return Keystroke{0x1B, 0x1A};
    case '\\':
      return Keystroke{0x1C, 0x2B};
    case ']':
      return Keystroke{0x1D, 0x1B};
    default:
      return std::nullopt;
  }
}

// A key reported by its Unicode code point (kitty's CSI u, xterm's CSI 27;m;c ~, or a plain
// byte) with its modifiers.
std::optional<Keystroke> codepoint_key(char32_t c, Modifiers m) {
  switch (c) {
    case 13:
      if (m.alt) return Keystroke{0, 0x1C};
      return Keystroke{static_cast<std::uint8_t>(m.ctrl ? 0x0A : 0x0D), 0x1C};
    case 9:
      if (m.alt) return Keystroke{0, 0xA5};
      if (m.ctrl) return Keystroke{0, 0x94};
      return m.shift ? Keystroke{0, 0x0F} : Keystroke{0x09, 0x0F};
    case 127:
    case 8:
      if (m.alt) return Keystroke{0, 0x0E};
      return Keystroke{static_cast<std::uint8_t>(m.ctrl ? 0x7F : 0x08), 0x0E};
    case 27:
      if (m.alt) return Keystroke{0, 0x01};
      return Keystroke{0x1B, 0x01};
    case kKittyPause:
      // Ctrl+Pause is Ctrl+Break: the break entry. Pause alone does nothing a program sees.
      if (m.ctrl) return Keystroke{0, 0};
      return std::nullopt;
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F) {
    if (m.alt) return alt_key(c);
    if (m.ctrl) return ctrl_key(c);
    char32_t typed = c;
    if (m.shift && c >= 'a' && c <= 'z') typed = c - 'a' + 'A';
    return Keystroke{static_cast<std::uint8_t>(typed), ascii_scan_code(typed)};
  }
  if (c < 0x20) return std::nullopt;
  // Other characters are typed as their CP437 byte (as with Alt+keypad entry: scan code 0).
  // Kitty's private-use codes for keys without a PC meaning are not in CP437 and drop out here.
  // The glyphs CP437 shows for the control codes and 7Fh are not typed as those codes: a pasted
  // "♥" must not be a Ctrl+C, nor "♪" an Enter.
  if (std::optional<std::uint8_t> b = frontends::unicode_to_cp437(c);
      b && *b >= 0x80 && !m.alt && !m.ctrl) {
    return Keystroke{*b, 0};
  }
  return std::nullopt;
}

// A control byte typed without an escape sequence.
std::optional<Keystroke> control_byte(std::uint8_t b) {
  switch (b) {
    case 0x00:
      return Keystroke{0, 0x03};  // Ctrl+2 (Ctrl+@, Ctrl+Space)
    case 0x08:
      return Keystroke{0x08, 0x23};  // Ctrl+H: BS in terminals whose Backspace sends it
    case 0x09:
      return Keystroke{0x09, 0x0F};
    case 0x0A:
      return Keystroke{0x0A, 0x1C};  // Ctrl+Enter, Ctrl+J
    case 0x0D:
      return Keystroke{0x0D, 0x1C};
    case 0x1C:
      return Keystroke{0x1C, 0x2B};
    case 0x1D:
      return Keystroke{0x1D, 0x1B};
    case 0x1E:
      return Keystroke{0x1E, 0x07};
    case 0x1F:
      return Keystroke{0x1F, 0x0C};
    case 0x7F:
      return Keystroke{0x08, 0x0E};  // Backspace
    default:
      break;
  }
  if (b >= 0x01 && b <= 0x1A) return ctrl_key(static_cast<char32_t>('a' + b - 1));
  return std::nullopt;
}

enum class Special { up, down, left, right, home, end, page_up, page_down, insert, del, f1 };

// Scan codes of a key: alone (or with Shift), with Ctrl, with Alt. Grey keys carry E0h alone
// and with Ctrl, 00h with Alt.
struct SpecialCodes {
  std::uint8_t plain, ctrl, alt;
};

std::optional<Keystroke> special_key(Special key, int function_number, Modifiers m) {
  if (key == Special::f1) {
    if (function_number < 1 || function_number > 12) return std::nullopt;
    const int i = function_number - 1;
    if (i >= 10) {
      const int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
      return Keystroke{0, static_cast<std::uint8_t>(base + i - 10)};
    }
    const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
    return Keystroke{0, static_cast<std::uint8_t>(base + i)};
  }
  static constexpr std::array<SpecialCodes, 10> kGreyKeys = {{
      {0x48, 0x8D, 0x98},  // up
      {0x50, 0x91, 0xA0},  // down
      {0x4B, 0x73, 0x9B},  // left
      {0x4D, 0x74, 0x9D},  // right
      {0x47, 0x77, 0x97},  // home
      {0x4F, 0x75, 0x9F},  // end
      {0x49, 0x84, 0x99},  // page up
      {0x51, 0x76, 0xA1},  // page down
      {0x52, 0x92, 0xA2},  // insert
      {0x53, 0x93, 0xA3},  // delete
  }};
  const SpecialCodes codes = kGreyKeys[static_cast<std::size_t>(key)];
  if (m.alt) return Keystroke{0, codes.alt};
  return Keystroke{kGrey, m.ctrl ? codes.ctrl : codes.plain};
}

// A key named by the final byte of CSI or SS3 (arrows, Home, End, F1-F4).
std::optional<Keystroke> letter_key(char final, Modifiers m) {
  switch (final) {
    case 'A':
      return special_key(Special::up, 0, m);
    case 'B':
      return special_key(Special::down, 0, m);
    case 'C':
      return special_key(Special::right, 0, m);
    case 'D':
      return special_key(Special::left, 0, m);
    case 'H':
      return special_key(Special::home, 0, m);
    case 'F':
      return special_key(Special::end, 0, m);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return special_key(Special::f1, final - 'P' + 1, m);
    case 'M':
      return codepoint_key(13, m);  // keypad Enter in application mode
    default:
      return std::nullopt;
  }
}

// A key named by the number of CSI n ~ (xterm, with the rxvt and linux console variants).
std::optional<Keystroke> tilde_key(int number, Modifiers m) {
  switch (number) {
    case 1:
    case 7:
      return special_key(Special::home, 0, m);
    case 2:
      return special_key(Special::insert, 0, m);
    case 3:
      return special_key(Special::del, 0, m);
    case 4:
    case 8:
      return special_key(Special::end, 0, m);
    case 5:
      return special_key(Special::page_up, 0, m);
    case 6:
      return special_key(Special::page_down, 0, m);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return special_key(Special::f1, number - 10, m);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return special_key(Special::f1, number - 11, m);
    case 23:
    case 24:
      return special_key(Special::f1, number - 12, m);
    default:
      return std::nullopt;
  }
}

// The numbers of a CSI's parameters: the first sub-parameter of each, -1 where one is empty
// or not a number.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view field = text.substr(start, end - start);
    field = field.substr(0, field.find(':'));
    int value = -1;
    auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || ptr != field.data() + field.size() || value < 0) value = -1;
    out.push_back(value);
    start = end + 1;
  }
  return out;
}

std::optional<Keystroke> csi_key(std::string_view params, char final) {
  // Private markers (< = > ?) and intermediates start replies to queries, never keys.
  for (char c : params) {
    if ((c < '0' || c > ';')) return std::nullopt;
  }
  const std::vector<int> p = parameters(params);
  const Modifiers m = modifiers(p.size() > 1 ? p[1] : 1);
  if (final == 'Z') return codepoint_key(9, Modifiers{true, m.alt, m.ctrl});
  if (final == 'u') {
    if (p[0] < 0) return std::nullopt;
    return codepoint_key(static_cast<char32_t>(p[0]), m);
  }
  if (final == '~') {
    if (p[0] == 27) {  // xterm modifyOtherKeys: CSI 27 ; modifiers ; code ~
      if (p.size() < 3 || p[2] < 0) return std::nullopt;
      return codepoint_key(static_cast<char32_t>(p[2]), m);
    }
    return tilde_key(p[0], m);
  }
  return letter_key(final, m);
}

void emit(std::optional<Keystroke> k, std::vector<Keystroke>* out) {
  if (k) out->push_back(*k);
}

}  // namespace

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, std::vector<Keystroke>* out) {
  for (std::uint8_t b : bytes) byte(b, out);
}

void KeyDecoder::time_passed(std::vector<Keystroke>* out) {
  if (state_ == State::escape) emit(codepoint_key(27, {}), out);
  state_ = State::ground;
  sequence_.clear();
}

void KeyDecoder::byte(std::uint8_t b, std::vector<Keystroke>* out) {
  switch (state_) {
    case State::ground:
      ground(b, out);
      return;
    case State::escape:
      escape(b, out);
      return;
    case State::utf8:
      utf8(b, out);
      return;
    case State::ss3:
      state_ = State::ground;
      emit(letter_key(static_cast<char>(b), {}), out);
      return;
    case State::csi:
      if (b >= 0x40 && b <= 0x7E) {
        state_ = State::ground;
        if (sequence_.size() <= kMaxSequence) emit(csi_key(sequence_, static_cast<char>(b)), out);
      } else if (b >= 0x20 && b < 0x40) {
        // An overlong sequence is read to its end and dropped, so no part of it is typed.
        if (sequence_.size() <= kMaxSequence) sequence_ += static_cast<char>(b);
      } else {
        // A control byte or a non-ASCII byte cuts the sequence off: drop it and start over.
        state_ = State::ground;
        ground(b, out);
      }
      return;
    case State::string:
      // Replies such as DCS, APC and OSC strings run to ST (ESC \) or, for OSC, BEL.
      if (b == kEsc)
        state_ = State::string_escape;
      else if (b == 0x07)
        state_ = State::ground;
      return;
    case State::string_escape:
      state_ = b == '\\' ? State::ground : State::string;
      return;
  }
}

void KeyDecoder::ground(std::uint8_t b, std::vector<Keystroke>* out) {
  if (b == kEsc) {
    state_ = State::escape;
    return;
  }
  if (b < 0x20 || b == 0x7F) {
    emit(control_byte(b), out);
    return;
  }
  if (b < 0x80) {
    emit(codepoint_key(b, {}), out);
    return;
  }
  // A UTF-8 lead byte; a stray continuation byte or an invalid lead is dropped.
  utf8_length_ = utf8_length(b);
  if (utf8_length_ == 0) return;
  utf8_.assign(1, static_cast<char>(b));
  state_ = State::utf8;
}

// The character's bytes are gathered until it is complete, then checked whole (overlong forms,
// surrogates and values above U+10FFFF are dropped).
void KeyDecoder::utf8(std::uint8_t b, std::vector<Keystroke>* out) {
  if ((b & 0xC0) != 0x80) {
    state_ = State::ground;  // a broken character is dropped; the byte starts afresh
    ground(b, out);
    return;
  }
  utf8_ += static_cast<char>(b);
  if (utf8_.size() < utf8_length_) return;
  state_ = State::ground;
  if (const std::optional<frontends::Utf8Char> c = frontends::decode_utf8(utf8_, 0)) {
    emit(codepoint_key(c->code_point, {}), out);
  }
}

void KeyDecoder::escape(std::uint8_t b, std::vector<Keystroke>* out) {
  state_ = State::ground;
  switch (b) {
    case '[':
      state_ = State::csi;
      sequence_.clear();
      return;
    case 'O':
      state_ = State::ss3;
      return;
    case 'P':
    case '_':
    case ']':
    case '^':
    case 'X':
      state_ = State::string;
      return;
    case kEsc:
      // ESC ESC: the first was the Esc key (or Alt+Esc in some terminals); the second may
      // still start a sequence.
      emit(codepoint_key(27, {}), out);
      state_ = State::escape;
      return;
    default:
      break;
  }
  // ESC before a key is Alt with that key (the terminals' meta-sends-escape form).
  if (b == 0x7F || b == 0x08) {
    emit(codepoint_key(127, Modifiers{false, true, false}), out);
  } else if (b == 0x0D || b == 0x09) {
    emit(codepoint_key(b, Modifiers{false, true, false}), out);
  } else if (b >= 0x20 && b < 0x7F) {
    emit(codepoint_key(b, Modifiers{false, true, false}), out);
  }
}

}  // namespace terminal
