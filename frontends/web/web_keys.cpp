// The KeyboardEvent.code names of the PC keyboard's keys, and the choice between the layout's
// character and the table's chord, and the Alt keys.
#include "frontends/web/web_keys.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "frontends/common/cp437_text.h"
#include "frontends/common/layout_keys.h"

namespace frontends::web {
namespace {

using platform::Keystroke;

// clang-format off
constexpr std::pair<std::string_view, common::PcKey> kKeys[] = {
    {"Escape", common::PcKey::esc},
    {"F1", common::PcKey::f1}, {"F2", common::PcKey::f2}, {"F3", common::PcKey::f3}, {"F4", common::PcKey::f4},
    {"F5", common::PcKey::f5}, {"F6", common::PcKey::f6}, {"F7", common::PcKey::f7}, {"F8", common::PcKey::f8},
    {"F9", common::PcKey::f9}, {"F10", common::PcKey::f10}, {"F11", common::PcKey::f11}, {"F12", common::PcKey::f12},
    {"PrintScreen", common::PcKey::print_screen}, {"ScrollLock", common::PcKey::scroll_lock},
    {"Pause", common::PcKey::pause},
    {"Backquote", common::PcKey::grave},
    {"Digit1", common::PcKey::digit1}, {"Digit2", common::PcKey::digit2}, {"Digit3", common::PcKey::digit3},
    {"Digit4", common::PcKey::digit4}, {"Digit5", common::PcKey::digit5}, {"Digit6", common::PcKey::digit6},
    {"Digit7", common::PcKey::digit7}, {"Digit8", common::PcKey::digit8}, {"Digit9", common::PcKey::digit9},
    {"Digit0", common::PcKey::digit0}, {"Minus", common::PcKey::minus}, {"Equal", common::PcKey::equals},
    {"Backspace", common::PcKey::backspace},
    {"Tab", common::PcKey::tab},
    {"KeyQ", common::PcKey::q}, {"KeyW", common::PcKey::w}, {"KeyE", common::PcKey::e}, {"KeyR", common::PcKey::r},
    {"KeyT", common::PcKey::t}, {"KeyY", common::PcKey::y}, {"KeyU", common::PcKey::u}, {"KeyI", common::PcKey::i},
    {"KeyO", common::PcKey::o}, {"KeyP", common::PcKey::p}, {"BracketLeft", common::PcKey::left_bracket},
    {"BracketRight", common::PcKey::right_bracket},
    // Also the ISO keyboard's key left of Enter: browsers name both places Backslash.
    {"Backslash", common::PcKey::backslash},
    {"KeyA", common::PcKey::a}, {"KeyS", common::PcKey::s}, {"KeyD", common::PcKey::d}, {"KeyF", common::PcKey::f},
    {"KeyG", common::PcKey::g}, {"KeyH", common::PcKey::h}, {"KeyJ", common::PcKey::j}, {"KeyK", common::PcKey::k},
    {"KeyL", common::PcKey::l}, {"Semicolon", common::PcKey::semicolon}, {"Quote", common::PcKey::apostrophe},
    {"Enter", common::PcKey::enter}, {"IntlBackslash", common::PcKey::intl_backslash},
    {"KeyZ", common::PcKey::z}, {"KeyX", common::PcKey::x}, {"KeyC", common::PcKey::c}, {"KeyV", common::PcKey::v},
    {"KeyB", common::PcKey::b}, {"KeyN", common::PcKey::n}, {"KeyM", common::PcKey::m}, {"Comma", common::PcKey::comma},
    {"Period", common::PcKey::period}, {"Slash", common::PcKey::slash},
    {"Space", common::PcKey::space},
    {"Insert", common::PcKey::insert}, {"Home", common::PcKey::home}, {"PageUp", common::PcKey::page_up},
    {"Delete", common::PcKey::del}, {"End", common::PcKey::end}, {"PageDown", common::PcKey::page_down},
    {"ArrowUp", common::PcKey::up}, {"ArrowLeft", common::PcKey::left}, {"ArrowDown", common::PcKey::down},
    {"ArrowRight", common::PcKey::right},
    {"NumpadDivide", common::PcKey::kp_divide}, {"NumpadMultiply", common::PcKey::kp_multiply},
    {"NumpadSubtract", common::PcKey::kp_minus}, {"NumpadAdd", common::PcKey::kp_plus},
    {"NumpadEnter", common::PcKey::kp_enter},
    {"Numpad7", common::PcKey::kp_7}, {"Numpad8", common::PcKey::kp_8}, {"Numpad9", common::PcKey::kp_9},
    {"Numpad4", common::PcKey::kp_4}, {"Numpad5", common::PcKey::kp_5}, {"Numpad6", common::PcKey::kp_6},
    {"Numpad1", common::PcKey::kp_1}, {"Numpad2", common::PcKey::kp_2}, {"Numpad3", common::PcKey::kp_3},
    {"Numpad0", common::PcKey::kp_0}, {"NumpadDecimal", common::PcKey::kp_period},
};
// clang-format on

// The layout's character `key` as one CP437 byte, or nothing (a key name such as "Enter", a dead
// key, a character CP437 does not have, a control glyph).
std::optional<std::uint8_t> layout_character(std::string_view key) {
  if (key.empty() || key == "Dead") return std::nullopt;
  const std::vector<std::uint8_t> bytes = common::utf8_to_cp437(key);
  if (bytes.size() != 1 || common::is_control_glyph(bytes[0])) return std::nullopt;
  // A key name of several letters is no character, though each letter is in CP437.
  const auto lead = static_cast<unsigned char>(key[0]);
  if (lead < 0x80 && key.size() > 1) return std::nullopt;
  return bytes[0];
}

// A key from an on-screen keyboard: only its character, on the US key that types it if any.
std::optional<Keystroke> unplaced_character(std::string_view key) {
  const std::optional<std::uint8_t> c = layout_character(key);
  if (!c) return std::nullopt;
  const std::optional<common::KeyChord> chord = common::us_key_for_char(*c);
  const std::optional<Keystroke> us = chord ? common::pc_keystroke(*chord) : std::nullopt;
  return Keystroke{*c, us ? us->scan_code : std::uint8_t{0}};
}

bool is_alt_key(std::string_view code) { return code == "AltLeft" || code == "AltRight"; }

}  // namespace

std::optional<common::PcKey> web_pc_key(std::string_view code) {
  const auto* it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                [code](const auto& entry) { return entry.first == code; });
  if (it == std::end(kKeys)) return std::nullopt;
  return it->second;
}

std::optional<Keystroke> web_keystroke(const WebKeyEvent& event) {
  if (event.code.empty()) return unplaced_character(event.key);
  const std::optional<common::PcKey> pc = web_pc_key(event.code);
  if (!pc) return std::nullopt;
  common::Modifiers m = event.modifiers;
  if (event.alt_graph) m.ctrl = m.alt = false;  // AltGr is reported as Ctrl+Alt on some systems
  // A character key without Ctrl and Alt types the layout's character on the key's scan code.
  common::Modifiers plain = m;
  plain.ctrl = plain.alt = false;
  const std::optional<Keystroke> typed = common::pc_keystroke(*pc, plain);
  if (typed && common::is_typed_character(*typed) && !m.ctrl && !m.alt) {
    const std::optional<std::uint8_t> c = layout_character(event.key);
    if (!c) return std::nullopt;
    return Keystroke{*c, typed->scan_code};
  }
  std::optional<Keystroke> k = common::pc_keystroke(*pc, m);
  // The event's key names the layout's character on the key; a longer one names no letter.
  if (k && m.ctrl && !m.alt) {
    const char32_t letter = event.key.size() == 1 ? static_cast<unsigned char>(event.key[0]) : 0;
    k = common::layout_letter(*pc, *k, letter);
  }
  return k;
}

std::optional<Keystroke> WebKeyboard::key_down(const WebKeyEvent& event) {
  // Alt held repeats its press: that breaks off no number.
  if (is_alt_key(event.code)) return std::nullopt;
  common::Modifiers m = event.modifiers;
  if (event.alt_graph) m.alt = false;
  if (alt_numpad_.key_down(web_pc_key(event.code), m)) return std::nullopt;
  return web_keystroke(event);
}

std::optional<Keystroke> WebKeyboard::key_up(const WebKeyEvent& event) {
  if (!is_alt_key(event.code)) return std::nullopt;
  return alt_numpad_.alt_up();
}

}  // namespace frontends::web
