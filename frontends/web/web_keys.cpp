// The KeyboardEvent.code names of the PC keyboard's keys, and the choice between the layout's
// character and the table's chord.
#include "frontends/web/web_keys.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "frontends/common/cp437_text.h"

namespace frontends {
namespace {

using platform::Keystroke;

// clang-format off
constexpr std::pair<std::string_view, PcKey> kKeys[] = {
    {"Escape", PcKey::esc},
    {"F1", PcKey::f1}, {"F2", PcKey::f2}, {"F3", PcKey::f3}, {"F4", PcKey::f4},
    {"F5", PcKey::f5}, {"F6", PcKey::f6}, {"F7", PcKey::f7}, {"F8", PcKey::f8},
    {"F9", PcKey::f9}, {"F10", PcKey::f10}, {"F11", PcKey::f11}, {"F12", PcKey::f12},
    {"PrintScreen", PcKey::print_screen}, {"ScrollLock", PcKey::scroll_lock},
    {"Pause", PcKey::pause},
    {"Backquote", PcKey::grave},
    {"Digit1", PcKey::digit1}, {"Digit2", PcKey::digit2}, {"Digit3", PcKey::digit3},
    {"Digit4", PcKey::digit4}, {"Digit5", PcKey::digit5}, {"Digit6", PcKey::digit6},
    {"Digit7", PcKey::digit7}, {"Digit8", PcKey::digit8}, {"Digit9", PcKey::digit9},
    {"Digit0", PcKey::digit0}, {"Minus", PcKey::minus}, {"Equal", PcKey::equals},
    {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},
    {"KeyQ", PcKey::q}, {"KeyW", PcKey::w}, {"KeyE", PcKey::e}, {"KeyR", PcKey::r},
    {"KeyT", PcKey::t}, {"KeyY", PcKey::y}, {"KeyU", PcKey::u}, {"KeyI", PcKey::i},
    {"KeyO", PcKey::o}, {"KeyP", PcKey::p}, {"BracketLeft", PcKey::left_bracket},
    {"BracketRight", PcKey::right_bracket},
    // Also the ISO keyboard's key left of Enter: browsers name both places Backslash.
    {"Backslash", PcKey::backslash},
    {"KeyA", PcKey::a}, {"KeyS", PcKey::s}, {"KeyD", PcKey::d}, {"KeyF", PcKey::f},
    {"KeyG", PcKey::g}, {"KeyH", PcKey::h}, {"KeyJ", PcKey::j}, {"KeyK", PcKey::k},
    {"KeyL", PcKey::l}, {"Semicolon", PcKey::semicolon}, {"Quote", PcKey::apostrophe},
    {"Enter", PcKey::enter}, {"IntlBackslash", PcKey::intl_backslash},
    {"KeyZ", PcKey::z}, {"KeyX", PcKey::x}, {"KeyC", PcKey::c}, {"KeyV", PcKey::v},
    {"KeyB", PcKey::b}, {"KeyN", PcKey::n}, {"KeyM", PcKey::m}, {"Comma", PcKey::comma},
    {"Period", PcKey::period}, {"Slash", PcKey::slash},
    {"Space", PcKey::space},
    {"Insert", PcKey::insert}, {"Home", PcKey::home}, {"PageUp", PcKey::page_up},
    {"Delete", PcKey::del}, {"End", PcKey::end}, {"PageDown", PcKey::page_down},
    {"ArrowUp", PcKey::up}, {"ArrowLeft", PcKey::left}, {"ArrowDown", PcKey::down},
    {"ArrowRight", PcKey::right},
    {"NumpadDivide", PcKey::kp_divide}, {"NumpadMultiply", PcKey::kp_multiply},
    {"NumpadSubtract", PcKey::kp_minus}, {"NumpadAdd", PcKey::kp_plus},
    {"NumpadEnter", PcKey::kp_enter},
    {"Numpad7", PcKey::kp_7}, {"Numpad8", PcKey::kp_8}, {"Numpad9", PcKey::kp_9},
    {"Numpad4", PcKey::kp_4}, {"Numpad5", PcKey::kp_5}, {"Numpad6", PcKey::kp_6},
    {"Numpad1", PcKey::kp_1}, {"Numpad2", PcKey::kp_2}, {"Numpad3", PcKey::kp_3},
    {"Numpad0", PcKey::kp_0}, {"NumpadDecimal", PcKey::kp_period},
};
// clang-format on

// The layout's character `key` as one CP437 byte, or nothing (a key name such as "Enter", a dead
// key, a character CP437 does not have). The glyphs shown for the control codes are not typed as
// those codes: a layout's heart sign must not become Ctrl+C.
std::optional<std::uint8_t> layout_character(std::string_view key) {
  if (key.empty() || key == "Dead") return std::nullopt;
  const std::vector<std::uint8_t> bytes = utf8_to_cp437(key);
  if (bytes.size() != 1 || bytes[0] < 0x20 || bytes[0] == 0x7F) return std::nullopt;
  // A key name of several letters is no character, though each letter is in CP437.
  const auto lead = static_cast<unsigned char>(key[0]);
  if (lead < 0x80 && key.size() > 1) return std::nullopt;
  return bytes[0];
}

// A key from an on-screen keyboard: only its character, on the US key that types it if any.
std::optional<Keystroke> unplaced_character(std::string_view key) {
  const std::optional<std::uint8_t> c = layout_character(key);
  if (!c) return std::nullopt;
  const std::optional<KeyChord> chord = us_key_for_char(*c);
  const std::optional<Keystroke> us = chord ? pc_keystroke(*chord) : std::nullopt;
  return Keystroke{*c, us ? us->scan_code : std::uint8_t{0}};
}

// Ctrl with a letter key gives the control code of the letter the layout puts on that key.
Keystroke layout_letter(PcKey key, Keystroke ctrl_form, std::string_view typed) {
  const std::optional<Keystroke> own = pc_keystroke(key, {});
  const bool letter_key = own && own->char_code >= 'a' && own->char_code <= 'z';
  const char c = typed.size() == 1 ? static_cast<char>(typed[0] | 0x20) : '\0';
  if (letter_key && c >= 'a' && c <= 'z')
    ctrl_form.char_code = static_cast<std::uint8_t>(c - 'a' + 1);
  return ctrl_form;
}

}  // namespace

std::optional<PcKey> web_pc_key(std::string_view code) {
  const auto* it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                [code](const auto& entry) { return entry.first == code; });
  if (it == std::end(kKeys)) return std::nullopt;
  return it->second;
}

std::optional<Keystroke> web_keystroke(const WebKeyEvent& event) {
  if (event.code.empty()) return unplaced_character(event.key);
  const std::optional<PcKey> pc = web_pc_key(event.code);
  if (!pc) return std::nullopt;
  Modifiers m = event.modifiers;
  if (event.alt_graph) m.ctrl = m.alt = false;  // AltGr is reported as Ctrl+Alt on some systems
  // A character key without Ctrl and Alt types the layout's character on the key's scan code.
  Modifiers plain = m;
  plain.ctrl = plain.alt = false;
  const std::optional<Keystroke> typed = pc_keystroke(*pc, plain);
  if (typed && is_typed_character(*typed) && !m.ctrl && !m.alt) {
    const std::optional<std::uint8_t> c = layout_character(event.key);
    if (!c) return std::nullopt;
    return Keystroke{*c, typed->scan_code};
  }
  std::optional<Keystroke> k = pc_keystroke(*pc, m);
  if (k && m.ctrl && !m.alt) k = layout_letter(*pc, *k, event.key);
  return k;
}

}  // namespace frontends
