// The key table and the rules for chords, the keypad, Alt + keypad numbers, AltGr and Break.
#include "frontends/window/sdl_keys.h"

#include <algorithm>
#include <array>

#include "frontends/common/cp437_text.h"

namespace frontends {
namespace {

using platform::Keystroke;

// How a key's keystrokes come about.
enum class Kind {
  text,      // the character comes with text input; Ctrl and Alt chords from the table
  keypad,    // a character with NumLock (inverted by Shift), a cursor key without
  function,  // every form from the table
};

// A BIOS keystroke word: scan code high, character code low.
constexpr std::uint16_t kNone = 0xFFFF;

struct KeyRow {
  SDL_Scancode key;
  std::uint8_t scan;  // the scan code typed characters carry (224 for the grey keypad /)
  Kind kind;
  std::uint16_t plain, shift, ctrl, alt;  // plain and shift only for keypad and function keys
  bool letter = false;  // Ctrl gives the control code of the layout's letter on this key
};

constexpr KeyRow text_key(SDL_Scancode key, std::uint8_t scan, std::uint16_t ctrl,
                          std::uint16_t alt) {
  return {key, scan, Kind::text, kNone, kNone, ctrl, alt};
}
// A letter: Ctrl gives its control code, Alt its scan code alone.
constexpr KeyRow letter(SDL_Scancode key, std::uint8_t scan, char c) {
  const auto ax = static_cast<std::uint16_t>(scan << 8);
  return {key, scan, Kind::text, kNone, kNone, static_cast<std::uint16_t>(ax | (c - 'a' + 1)),
          ax,  true};
}
// A key of the top row: Alt gives 120 to 131.
constexpr KeyRow top_row(SDL_Scancode key, std::uint8_t scan, std::uint8_t alt_scan,
                         std::uint16_t ctrl = kNone) {
  return text_key(key, scan, ctrl, static_cast<std::uint16_t>(alt_scan << 8));
}
constexpr KeyRow function(SDL_Scancode key, std::uint16_t plain, std::uint16_t shift,
                          std::uint16_t ctrl, std::uint16_t alt) {
  return {key, 0, Kind::function, plain, shift, ctrl, alt};
}
// F1 to F10, F11 and F12: one scan code per key and chord.
constexpr KeyRow f_key(SDL_Scancode key, std::uint8_t plain, std::uint8_t shift, std::uint8_t ctrl,
                       std::uint8_t alt) {
  const auto ax = [](std::uint8_t s) { return static_cast<std::uint16_t>(s << 8); };
  return function(key, ax(plain), ax(shift), ax(ctrl), ax(alt));
}
// A grey cursor key: 224 as its character code, Alt chords with 0.
constexpr KeyRow grey(SDL_Scancode key, std::uint8_t scan, std::uint8_t ctrl, std::uint8_t alt) {
  const auto e0 = [](std::uint8_t s) { return static_cast<std::uint16_t>(s << 8 | 0xE0); };
  return function(key, e0(scan), e0(scan), e0(ctrl), static_cast<std::uint16_t>(alt << 8));
}
constexpr KeyRow keypad(SDL_Scancode key, std::uint8_t scan, std::uint8_t ctrl) {
  const auto ax = static_cast<std::uint16_t>(scan << 8);
  return {key, scan, Kind::keypad, ax, ax, static_cast<std::uint16_t>(ctrl << 8), kNone};
}

constexpr std::array kKeys = {
    letter(SDL_SCANCODE_Q, 0x10, 'q'),
    letter(SDL_SCANCODE_W, 0x11, 'w'),
    letter(SDL_SCANCODE_E, 0x12, 'e'),
    letter(SDL_SCANCODE_R, 0x13, 'r'),
    letter(SDL_SCANCODE_T, 0x14, 't'),
    letter(SDL_SCANCODE_Y, 0x15, 'y'),
    letter(SDL_SCANCODE_U, 0x16, 'u'),
    letter(SDL_SCANCODE_I, 0x17, 'i'),
    letter(SDL_SCANCODE_O, 0x18, 'o'),
    letter(SDL_SCANCODE_P, 0x19, 'p'),
    letter(SDL_SCANCODE_A, 0x1E, 'a'),
    letter(SDL_SCANCODE_S, 0x1F, 's'),
    letter(SDL_SCANCODE_D, 0x20, 'd'),
    letter(SDL_SCANCODE_F, 0x21, 'f'),
    letter(SDL_SCANCODE_G, 0x22, 'g'),
    letter(SDL_SCANCODE_H, 0x23, 'h'),
    letter(SDL_SCANCODE_J, 0x24, 'j'),
    letter(SDL_SCANCODE_K, 0x25, 'k'),
    letter(SDL_SCANCODE_L, 0x26, 'l'),
    letter(SDL_SCANCODE_Z, 0x2C, 'z'),
    letter(SDL_SCANCODE_X, 0x2D, 'x'),
    letter(SDL_SCANCODE_C, 0x2E, 'c'),
    letter(SDL_SCANCODE_V, 0x2F, 'v'),
    letter(SDL_SCANCODE_B, 0x30, 'b'),
    letter(SDL_SCANCODE_N, 0x31, 'n'),
    letter(SDL_SCANCODE_M, 0x32, 'm'),
    top_row(SDL_SCANCODE_1, 0x02, 0x78),
    top_row(SDL_SCANCODE_2, 0x03, 0x79, 0x0300),
    top_row(SDL_SCANCODE_3, 0x04, 0x7A),
    top_row(SDL_SCANCODE_4, 0x05, 0x7B),
    top_row(SDL_SCANCODE_5, 0x06, 0x7C),
    top_row(SDL_SCANCODE_6, 0x07, 0x7D, 0x071E),
    top_row(SDL_SCANCODE_7, 0x08, 0x7E),
    top_row(SDL_SCANCODE_8, 0x09, 0x7F),
    top_row(SDL_SCANCODE_9, 0x0A, 0x80),
    top_row(SDL_SCANCODE_0, 0x0B, 0x81),
    top_row(SDL_SCANCODE_MINUS, 0x0C, 0x82, 0x0C1F),
    top_row(SDL_SCANCODE_EQUALS, 0x0D, 0x83),
    text_key(SDL_SCANCODE_LEFTBRACKET, 0x1A, 0x1A1B, 0x1A00),
    text_key(SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0x1B1D, 0x1B00),
    text_key(SDL_SCANCODE_SEMICOLON, 0x27, kNone, 0x2700),
    text_key(SDL_SCANCODE_APOSTROPHE, 0x28, kNone, 0x2800),
    text_key(SDL_SCANCODE_GRAVE, 0x29, kNone, 0x2900),
    text_key(SDL_SCANCODE_BACKSLASH, 0x2B, 0x2B1C, 0x2B00),
    text_key(SDL_SCANCODE_NONUSHASH, 0x2B, 0x2B1C, 0x2B00),
    text_key(SDL_SCANCODE_COMMA, 0x33, kNone, 0x3300),
    text_key(SDL_SCANCODE_PERIOD, 0x34, kNone, 0x3400),
    text_key(SDL_SCANCODE_SLASH, 0x35, kNone, 0x3500),
    text_key(SDL_SCANCODE_NONUSBACKSLASH, 0x56, kNone, kNone),
    text_key(SDL_SCANCODE_SPACE, 0x39, 0x3920, 0x3920),
    text_key(SDL_SCANCODE_KP_MULTIPLY, 0x37, 0x9600, 0x3700),
    text_key(SDL_SCANCODE_KP_MINUS, 0x4A, 0x8E00, 0x4A00),
    text_key(SDL_SCANCODE_KP_PLUS, 0x4E, 0x9000, 0x4E00),
    text_key(SDL_SCANCODE_KP_DIVIDE, 0xE0, 0x9500, 0xA400),
    function(SDL_SCANCODE_ESCAPE, 0x011B, 0x011B, 0x011B, 0x0100),
    function(SDL_SCANCODE_BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0x0E00),
    function(SDL_SCANCODE_TAB, 0x0F09, 0x0F00, 0x9400, 0xA500),
    function(SDL_SCANCODE_RETURN, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00),
    function(SDL_SCANCODE_KP_ENTER, 0xE00D, 0xE00D, 0xE00A, 0xA600),
    f_key(SDL_SCANCODE_F1, 0x3B, 0x54, 0x5E, 0x68),
    f_key(SDL_SCANCODE_F2, 0x3C, 0x55, 0x5F, 0x69),
    f_key(SDL_SCANCODE_F3, 0x3D, 0x56, 0x60, 0x6A),
    f_key(SDL_SCANCODE_F4, 0x3E, 0x57, 0x61, 0x6B),
    f_key(SDL_SCANCODE_F5, 0x3F, 0x58, 0x62, 0x6C),
    f_key(SDL_SCANCODE_F6, 0x40, 0x59, 0x63, 0x6D),
    f_key(SDL_SCANCODE_F7, 0x41, 0x5A, 0x64, 0x6E),
    f_key(SDL_SCANCODE_F8, 0x42, 0x5B, 0x65, 0x6F),
    f_key(SDL_SCANCODE_F9, 0x43, 0x5C, 0x66, 0x70),
    f_key(SDL_SCANCODE_F10, 0x44, 0x5D, 0x67, 0x71),
    f_key(SDL_SCANCODE_F11, 0x85, 0x87, 0x89, 0x8B),
    f_key(SDL_SCANCODE_F12, 0x86, 0x88, 0x8A, 0x8C),
    grey(SDL_SCANCODE_HOME, 0x47, 0x77, 0x97),
    grey(SDL_SCANCODE_UP, 0x48, 0x8D, 0x98),
    grey(SDL_SCANCODE_PAGEUP, 0x49, 0x84, 0x99),
    grey(SDL_SCANCODE_LEFT, 0x4B, 0x73, 0x9B),
    grey(SDL_SCANCODE_RIGHT, 0x4D, 0x74, 0x9D),
    grey(SDL_SCANCODE_END, 0x4F, 0x75, 0x9F),
    grey(SDL_SCANCODE_DOWN, 0x50, 0x91, 0xA0),
    grey(SDL_SCANCODE_PAGEDOWN, 0x51, 0x76, 0xA1),
    grey(SDL_SCANCODE_INSERT, 0x52, 0x92, 0xA2),
    grey(SDL_SCANCODE_DELETE, 0x53, 0x93, 0xA3),
    keypad(SDL_SCANCODE_KP_7, 0x47, 0x77),
    keypad(SDL_SCANCODE_KP_8, 0x48, 0x8D),
    keypad(SDL_SCANCODE_KP_9, 0x49, 0x84),
    keypad(SDL_SCANCODE_KP_4, 0x4B, 0x73),
    keypad(SDL_SCANCODE_KP_5, 0x4C, 0x8F),
    keypad(SDL_SCANCODE_KP_6, 0x4D, 0x74),
    keypad(SDL_SCANCODE_KP_1, 0x4F, 0x75),
    keypad(SDL_SCANCODE_KP_2, 0x50, 0x91),
    keypad(SDL_SCANCODE_KP_3, 0x51, 0x76),
    keypad(SDL_SCANCODE_KP_0, 0x52, 0x92),
    keypad(SDL_SCANCODE_KP_PERIOD, 0x53, 0x93),
};

const KeyRow* find_key(SDL_Scancode key) {
  const auto* row =
      std::find_if(kKeys.begin(), kKeys.end(), [key](const KeyRow& r) { return r.key == key; });
  return row == kKeys.end() ? nullptr : row;
}

std::optional<Keystroke> word(std::uint16_t ax) {
  if (ax == kNone) return std::nullopt;
  return Keystroke{static_cast<std::uint8_t>(ax & 0xFF), static_cast<std::uint8_t>(ax >> 8)};
}

// The digit of a keypad key, or -1.
int keypad_digit(SDL_Scancode key) {
  if (key == SDL_SCANCODE_KP_0) return 0;
  if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9) return key - SDL_SCANCODE_KP_1 + 1;
  return -1;
}

bool is_alt_key(SDL_Scancode key) { return key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT; }

// Ctrl with a letter gives the control code of the letter the layout puts on that key.
std::uint16_t ctrl_form(const KeyRow& row, SDL_Keycode sym) {
  if (row.letter && sym >= 'a' && sym <= 'z') {
    return static_cast<std::uint16_t>((row.ctrl & 0xFF00) | (sym - 'a' + 1));
  }
  return row.ctrl;
}

}  // namespace

Keystrokes KeyTranslator::resolve_right_alt() {
  if (!right_alt_) return {};
  Keystrokes out;
  if (right_alt_->alt_form) out.push_back(*right_alt_->alt_form);
  right_alt_.reset();
  return out;
}

Keystrokes KeyTranslator::key_down(const SDL_Keysym& key) {
  Keystrokes out = resolve_right_alt();
  pending_scan_ = 0;
  swallow_text_ = false;
  const SDL_Scancode code = key.scancode;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool left_alt = (key.mod & KMOD_LALT) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  if (is_alt_key(code)) return out;
  // Any other key breaks off an Alt + keypad number.
  if (!(alt && keypad_digit(code) >= 0)) alt_number_ = -1;
  // Break: Ctrl+Pause, and Ctrl+ScrollLock as on the keyboards that had a Break key there.
  if (ctrl && (code == SDL_SCANCODE_PAUSE || code == SDL_SCANCODE_SCROLLLOCK)) {
    out.push_back(Keystroke{0, 0});
    return out;
  }
  if (ctrl && code == SDL_SCANCODE_PRINTSCREEN) {
    out.push_back(Keystroke{0, 0x72});
    return out;
  }
  const KeyRow* row = find_key(code);
  if (row == nullptr) return out;
  const auto emit = [&](std::uint16_t ax) {
    if (const auto k = word(ax)) out.push_back(*k);
    swallow_text_ = true;
  };
  switch (row->kind) {
    case Kind::function:
      emit(alt ? row->alt : ctrl ? row->ctrl : shift ? row->shift : row->plain);
      break;
    case Kind::keypad:
      if (alt && keypad_digit(code) >= 0) {
        alt_number_ = (std::max(alt_number_, 0) * 10 + keypad_digit(code)) % 1000;
        swallow_text_ = true;
      } else if (alt) {
        swallow_text_ = true;
      } else if (ctrl) {
        emit(row->ctrl);
      } else if (((key.mod & KMOD_NUM) != 0) != shift) {
        pending_scan_ = row->scan;
      } else {
        emit(row->plain);
      }
      break;
    case Kind::text:
      if (alt && !left_alt && !ctrl) {
        right_alt_ = RightAltChord{code, key.sym, word(row->alt)};
        pending_scan_ = row->scan;
      } else if (alt) {
        emit(row->alt);
      } else if (ctrl) {
        emit(ctrl_form(*row, key.sym));
      } else {
        pending_scan_ = row->scan;
      }
      break;
  }
  return out;
}

Keystrokes KeyTranslator::key_up(const SDL_Keysym& key) {
  Keystrokes out;
  if (right_alt_ && right_alt_->key == key.scancode) out = resolve_right_alt();
  if (is_alt_key(key.scancode) && alt_number_ >= 0) {
    out.push_back(Keystroke{static_cast<std::uint8_t>(alt_number_ & 0xFF), 0});
    alt_number_ = -1;
  }
  return out;
}

Keystrokes KeyTranslator::text_input(std::string_view utf8) {
  if (swallow_text_) {
    swallow_text_ = false;
    return {};
  }
  if (right_alt_) {
    // The key's own character, in either case, means Alt; anything else is AltGr's character.
    const SDL_Keycode own = right_alt_->unmodified;
    const bool own_char =
        utf8.size() == 1 && own < 0x80 &&
        (utf8[0] == own || (own >= 'a' && own <= 'z' && utf8[0] == own - 'a' + 'A'));
    if (own_char) return resolve_right_alt();
    right_alt_.reset();
  }
  Keystrokes out;
  for (const std::uint8_t byte : utf8_to_cp437(utf8)) {
    // The glyphs shown for the control codes and 7Fh are not typed as those codes: a layout's
    // "♥" must not become Ctrl+C. The control keys themselves come as key presses.
    if (byte < 0x20 || byte == 0x7F) continue;
    out.push_back(Keystroke{byte, pending_scan_});
    pending_scan_ = 0;
  }
  return out;
}

}  // namespace frontends
