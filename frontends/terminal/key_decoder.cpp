// The decoder's state machine, and what each terminal sequence and byte names: a key of the PC
// keyboard with its modifiers, whose keystroke the keyboard's table gives.
#include "frontends/terminal/key_decoder.h"

#include <charconv>
#include <optional>

#include "frontends/common/cp437_text.h"
#include "frontends/common/pc_keyboard.h"
#include "frontends/common/utf8.h"

namespace terminal {
namespace {

using frontends::KeyChord;
using frontends::Modifiers;
using frontends::pc_keystroke;
using frontends::PcKey;
using platform::Keystroke;

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxSequence = 64;  // longer CSI sequences are garbage and are dropped
constexpr char32_t kKittyPause = 57362;

// The xterm modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl. Kitty adds Super,
// Hyper, Meta and the lock keys above those bits; they have no PC meaning and are ignored.
Modifiers modifiers(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return Modifiers{.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

constexpr Modifiers kAlt{.alt = true};

// The length of the UTF-8 character that `lead` starts; 0 for a byte no character starts with.
std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// `chord` with the modifiers of `m` held as well.
std::optional<Keystroke> with_modifiers(std::optional<KeyChord> chord, Modifiers m) {
  if (!chord) return std::nullopt;
  return pc_keystroke(frontends::also_holding(*chord, m));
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
      return pc_keystroke(PcKey::pause, m);
    default:
      break;
  }
  if (c < 0x20) return std::nullopt;
  if (c < 0x7F) return with_modifiers(frontends::us_key_for_char(c), m);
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
  if (b < 0x20) return frontends::us_ctrl_chord_for(b);
  return frontends::us_key_for_char(b);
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

std::optional<Keystroke> csi_key(std::string_view params, char final) {
  // Private markers (< = > ?) and intermediates start replies to queries, never keys.
  for (char c : params) {
    if ((c < '0' || c > ';')) return std::nullopt;
  }
  const std::vector<int> p = parameters(params);
  const Modifiers m = modifiers(p.size() > 1 ? p[1] : 1);
  // CSI Z is Shift+Tab, with any further modifiers in its parameters.
  if (final == 'Z') return pc_keystroke(frontends::also_holding({PcKey::tab, m}, {.shift = true}));
  if (final == 'u') {
    if (p[0] < 0) return std::nullopt;
    return codepoint_key(static_cast<char32_t>(p[0]), m);
  }
  if (final == '~') {
    if (p[0] == 27) {  // xterm modifyOtherKeys: CSI 27 ; modifiers ; code ~
      if (p.size() < 3 || p[2] < 0) return std::nullopt;
      return codepoint_key(static_cast<char32_t>(p[2]), m);
    }
    return keystroke(tilde_key(p[0]), m);
  }
  return keystroke(letter_key(final), m);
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
      emit(keystroke(letter_key(static_cast<char>(b)), {}), out);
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
  if (b < 0x80) {
    emit(with_modifiers(byte_chord(b), {}), out);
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
  // ESC before a key is Alt with that key (the terminals' meta-sends-escape form); BS there is
  // Backspace, as terminals whose Backspace sends BS send it.
  if (b < 0x80) emit(with_modifiers(byte_chord(b == 0x08 ? 0x7F : b), kAlt), out);
}

}  // namespace terminal
