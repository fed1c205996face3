// What each of the escape parser's events names: a key of the PC
// keyboard with its modifiers, whose keystroke the keyboard's table gives.
#include "frontends/terminal/key_decoder.h"

#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>

#include "frontends/keyboard/cp437_text.h"
#include "frontends/keyboard/pc_keyboard.h"
#include "frontends/keyboard/utf8.h"

namespace frontends::terminal {
namespace {

using keyboard::KeyChord;
using keyboard::Modifiers;
using keyboard::pc_keystroke;
using keyboard::PcKey;
using platform::Keystroke;

constexpr char32_t kKittyPause = 57362;
constexpr char32_t kKittyKeypadFirst = 57399;  // kitty's KP_0; its keypad codes run to KP_BEGIN

// The xterm modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl. Kitty adds Super,
// Hyper, Meta and the lock keys above those bits; they have no PC meaning and are ignored.
Modifiers modifiers(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return Modifiers{.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

constexpr Modifiers kAlt{.alt = true};

// `chord` with the modifiers of `m` held as well.
std::optional<Keystroke> with_modifiers(std::optional<KeyChord> chord, Modifiers m) {
  if (!chord) return std::nullopt;
  return pc_keystroke(keyboard::also_holding(*chord, m));
}

// The keypad key that kitty reports by a private-use code (KP_0 57399 to KP_BEGIN 57427): the
// digits and the point with Num Lock on, the cursor keys they also are with it off. KP_EQUAL and
// KP_SEPARATOR are keys a PC keypad does not have.
std::optional<KeyChord> kitty_keypad_chord(char32_t c) {
  constexpr Modifiers kNumLock{.num_lock = true};
  constexpr std::optional<KeyChord> kCodes[] = {
      KeyChord{PcKey::kp_0, kNumLock},       // KP_0
      KeyChord{PcKey::kp_1, kNumLock},       // KP_1
      KeyChord{PcKey::kp_2, kNumLock},       // KP_2
      KeyChord{PcKey::kp_3, kNumLock},       // KP_3
      KeyChord{PcKey::kp_4, kNumLock},       // KP_4
      KeyChord{PcKey::kp_5, kNumLock},       // KP_5
      KeyChord{PcKey::kp_6, kNumLock},       // KP_6
      KeyChord{PcKey::kp_7, kNumLock},       // KP_7
      KeyChord{PcKey::kp_8, kNumLock},       // KP_8
      KeyChord{PcKey::kp_9, kNumLock},       // KP_9
      KeyChord{PcKey::kp_period, kNumLock},  // KP_DECIMAL
      KeyChord{PcKey::kp_divide, {}},        // KP_DIVIDE
      KeyChord{PcKey::kp_multiply, {}},      // KP_MULTIPLY
      KeyChord{PcKey::kp_minus, {}},         // KP_SUBTRACT
      KeyChord{PcKey::kp_plus, {}},          // KP_ADD
      KeyChord{PcKey::kp_enter, {}},         // KP_ENTER
      std::nullopt,                          // KP_EQUAL
      std::nullopt,                          // KP_SEPARATOR
      KeyChord{PcKey::kp_4, {}},             // KP_LEFT
      KeyChord{PcKey::kp_6, {}},             // KP_RIGHT
      KeyChord{PcKey::kp_8, {}},             // KP_UP
      KeyChord{PcKey::kp_2, {}},             // KP_DOWN
      KeyChord{PcKey::kp_9, {}},             // KP_PAGE_UP
      KeyChord{PcKey::kp_3, {}},             // KP_PAGE_DOWN
      KeyChord{PcKey::kp_7, {}},             // KP_HOME
      KeyChord{PcKey::kp_1, {}},             // KP_END
      KeyChord{PcKey::kp_0, {}},             // KP_INSERT
      KeyChord{PcKey::kp_period, {}},        // KP_DELETE
      KeyChord{PcKey::kp_5, {}},             // KP_BEGIN
  };
  if (c < kKittyKeypadFirst || c - kKittyKeypadFirst >= std::size(kCodes)) return std::nullopt;
  return kCodes[c - kKittyKeypadFirst];
}

// A key reported by its Unicode code point (kitty's CSI u, xterm's CSI 27;m;c ~, or a plain
// byte) with its modifiers.
std::optional<Keystroke> codepoint_key(char32_t c, Modifiers m) {
  switch (c) {
    case 13:
      return pc_keystroke(PcKey::enter, m);
    case 9:
      return pc_keystroke(PcKey::tab, m);
    case 127:
    case 8:
      return pc_keystroke(PcKey::backspace, m);
    case 27:
      return pc_keystroke(PcKey::esc, m);
    case kKittyPause:
      return pc_keystroke(PcKey::pause, m);  // Ctrl+Break; the Pause is no keystroke (kitty_pause)
    default:
      break;
  }
  if (std::optional<KeyChord> keypad = kitty_keypad_chord(c)) return with_modifiers(keypad, m);
  if (c < 0x20) return std::nullopt;
  if (c < 0x7F) return with_modifiers(keyboard::us_key_for_char(c), m);
  // Other characters are typed as their CP437 byte (as with Alt+keypad entry: scan code 0).
  // Kitty's private-use codes for keys without a PC meaning are not in CP437 and drop out here.
  // The glyphs CP437 shows for the control codes and 7Fh are not typed as those codes: a pasted
  // "♥" must not be a Ctrl+C, nor "♪" an Enter.
  if (std::optional<std::uint8_t> b = keyboard::unicode_to_cp437(c);
      b && *b >= 0x80 && !m.alt && !m.ctrl) {
    return Keystroke{*b, 0};
  }
  return std::nullopt;
}

// The key that an ASCII byte typed without an escape sequence stands for. Control bytes are Ctrl
// with the character 40h above them (08h is Ctrl+H), except the four that terminals send for
// keys of their own.
std::optional<KeyChord> byte_chord(std::uint8_t b) {
  switch (b) {
    case 0x09:
      return KeyChord{PcKey::tab, {}};
    case 0x0A:
      return KeyChord{PcKey::enter, {.ctrl = true}};  // Ctrl+Enter, Ctrl+J
    case 0x0D:
      return KeyChord{PcKey::enter, {}};
    case 0x7F:
      return KeyChord{PcKey::backspace, {}};
    default:
      break;
  }
  if (b < 0x20) return keyboard::us_ctrl_chord_for(b);
  return keyboard::us_key_for_char(b);
}

// A key named by the final byte of CSI or SS3 (arrows, Home, End, F1-F4, keypad Enter).
std::optional<PcKey> letter_key(char final) {
  switch (final) {
    case 'A':
      return PcKey::up;
    case 'B':
      return PcKey::down;
    case 'C':
      return PcKey::right;
    case 'D':
      return PcKey::left;
    case 'H':
      return PcKey::home;
    case 'F':
      return PcKey::end;
    case 'P':
      return PcKey::f1;
    case 'Q':
      return PcKey::f2;
    case 'R':
      return PcKey::f3;
    case 'S':
      return PcKey::f4;
    case 'M':
      return PcKey::kp_enter;  // in application keypad mode
    default:
      return std::nullopt;
  }
}

std::optional<Keystroke> keystroke(std::optional<PcKey> key, Modifiers m) {
  if (!key) return std::nullopt;
  return pc_keystroke(*key, m);
}

// F1 to F12.
PcKey function_key(int number) {
  return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1);
}

// A key named by the number of CSI n ~ (xterm, with the rxvt and linux console variants).
std::optional<PcKey> tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:
      return PcKey::home;
    case 2:
      return PcKey::insert;
    case 3:
      return PcKey::del;
    case 4:
    case 8:
      return PcKey::end;
    case 5:
      return PcKey::page_up;
    case 6:
      return PcKey::page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return function_key(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return function_key(number - 11);
    case 23:
    case 24:
      return function_key(number - 12);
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

// Whether a CSI's parameters can be a key's: digits, ';' and ':' only. Private markers (< = > ?)
// and intermediates start replies to queries.
bool key_parameters(const EscapeEvent& e) {
  if (!e.intermediates.empty()) return false;
  for (char c : e.parameters) {
    if (c < '0' || c > ';') return false;
  }
  return true;
}

std::optional<Keystroke> csi_key(const EscapeEvent& e) {
  if (!key_parameters(e)) return std::nullopt;
  const std::vector<int> p = parameters(e.parameters);
  const Modifiers m = modifiers(p.size() > 1 ? p[1] : 1);
  // CSI Z is Shift+Tab, with any further modifiers in its parameters.
  if (e.final == 'Z') {
    return pc_keystroke(keyboard::also_holding({PcKey::tab, m}, {.shift = true}));
  }
  if (e.final == 'u') {
    if (p[0] < 0) return std::nullopt;
    return codepoint_key(static_cast<char32_t>(p[0]), m);
  }
  if (e.final == '~') {
    if (p[0] == 27) {  // xterm modifyOtherKeys: CSI 27 ; modifiers ; code ~
      if (p.size() < 3 || p[2] < 0) return std::nullopt;
      return codepoint_key(static_cast<char32_t>(p[2]), m);
    }
    return keystroke(tilde_key(p[0]), m);
  }
  // A lettered key's first parameter is 1 or empty; any other is a report, such as the cursor
  // position report CSI row ; column R.
  if (p[0] > 1) return std::nullopt;
  return keystroke(letter_key(e.final), m);
}

// The key that a character stands for, with `m` held: an ASCII byte, or a UTF-8 character.
std::optional<Keystroke> character_key(std::string_view text, Modifiers m) {
  if (text.size() == 1) {
    std::uint8_t b = static_cast<std::uint8_t>(text[0]);
    // Alt+BS is Alt+Backspace, as terminals whose Backspace sends BS send it.
    if (m.alt && b == 0x08) b = 0x7F;
    return with_modifiers(byte_chord(b), m);
  }
  // Overlong forms, surrogates and values above U+10FFFF are dropped.
  const std::optional<keyboard::Utf8Char> c = keyboard::decode_utf8(text, 0);
  if (!c || c->length != text.size()) return std::nullopt;
  return codepoint_key(c->code_point, m);
}

std::optional<Keystroke> event_key(const EscapeEvent& e) {
  switch (e.kind) {
    case EscapeEvent::Kind::text:
      return character_key(e.text, {});
    case EscapeEvent::Kind::escape:
      return codepoint_key(27, {});
    case EscapeEvent::Kind::escaped:
      // ESC before a key is Alt with that key (the terminals' meta-sends-escape form).
      return character_key(e.text, kAlt);
    case EscapeEvent::Kind::csi:
      return csi_key(e);
    case EscapeEvent::Kind::ss3:
      return keystroke(letter_key(e.final), {});
    case EscapeEvent::Kind::string:
      return std::nullopt;  // DCS, OSC and APC strings are replies
  }
  return std::nullopt;
}

// Kitty's report of the Pause key without Ctrl: CSI 57362 u, with any other modifiers.
bool kitty_pause(const EscapeEvent& e) {
  if (e.kind != EscapeEvent::Kind::csi || e.final != 'u' || !key_parameters(e)) return false;
  const std::vector<int> p = parameters(e.parameters);
  return p[0] == static_cast<int>(kKittyPause) &&
         keyboard::is_pause({PcKey::pause, modifiers(p.size() > 1 ? p[1] : 1)});
}

EscapeParser::Sink keys_into(std::vector<keyboard::KeyInput>* out) {
  return [out](const EscapeEvent& e) {
    if (kitty_pause(e)) {
      out->emplace_back(keyboard::PauseKey{});
    } else if (const std::optional<Keystroke> k = event_key(e)) {
      out->emplace_back(*k);
    }
  };
}

}  // namespace

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, std::vector<keyboard::KeyInput>* out) {
  const EscapeParser::Sink sink = keys_into(out);
  for (std::uint8_t b : bytes) parser_.feed(b, sink);
}

void KeyDecoder::time_passed(std::vector<keyboard::KeyInput>* out) {
  parser_.time_passed(keys_into(out));
}

}  // namespace frontends::terminal
