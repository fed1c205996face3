// The KeyboardEvent.code names of the PC keyboard's keys, and the choice between the layout's
// character and the table's chord, and the Alt keys.
#include "frontends/web/web_keys.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "frontends/keyboard/cp437_text.h"
#include "frontends/keyboard/layout_keys.h"

namespace frontends::web {
namespace {

using platform::Keystroke;

// clang-format off
constexpr std::pair<std::string_view, keyboard::PcKey> kKeys[] = {
    {"Escape", keyboard::PcKey::esc},
    {"F1", keyboard::PcKey::f1}, {"F2", keyboard::PcKey::f2}, {"F3", keyboard::PcKey::f3}, {"F4", keyboard::PcKey::f4},
    {"F5", keyboard::PcKey::f5}, {"F6", keyboard::PcKey::f6}, {"F7", keyboard::PcKey::f7}, {"F8", keyboard::PcKey::f8},
    {"F9", keyboard::PcKey::f9}, {"F10", keyboard::PcKey::f10}, {"F11", keyboard::PcKey::f11}, {"F12", keyboard::PcKey::f12},
    {"PrintScreen", keyboard::PcKey::print_screen}, {"ScrollLock", keyboard::PcKey::scroll_lock},
    {"Pause", keyboard::PcKey::pause},
    {"Backquote", keyboard::PcKey::grave},
    {"Digit1", keyboard::PcKey::digit1}, {"Digit2", keyboard::PcKey::digit2}, {"Digit3", keyboard::PcKey::digit3},
    {"Digit4", keyboard::PcKey::digit4}, {"Digit5", keyboard::PcKey::digit5}, {"Digit6", keyboard::PcKey::digit6},
    {"Digit7", keyboard::PcKey::digit7}, {"Digit8", keyboard::PcKey::digit8}, {"Digit9", keyboard::PcKey::digit9},
    {"Digit0", keyboard::PcKey::digit0}, {"Minus", keyboard::PcKey::minus}, {"Equal", keyboard::PcKey::equals},
    {"Backspace", keyboard::PcKey::backspace},
    {"Tab", keyboard::PcKey::tab},
    {"KeyQ", keyboard::PcKey::q}, {"KeyW", keyboard::PcKey::w}, {"KeyE", keyboard::PcKey::e}, {"KeyR", keyboard::PcKey::r},
    {"KeyT", keyboard::PcKey::t}, {"KeyY", keyboard::PcKey::y}, {"KeyU", keyboard::PcKey::u}, {"KeyI", keyboard::PcKey::i},
    {"KeyO", keyboard::PcKey::o}, {"KeyP", keyboard::PcKey::p}, {"BracketLeft", keyboard::PcKey::left_bracket},
    {"BracketRight", keyboard::PcKey::right_bracket},
    // Also the ISO keyboard's key left of Enter: browsers name both places Backslash.
    {"Backslash", keyboard::PcKey::backslash},
    {"KeyA", keyboard::PcKey::a}, {"KeyS", keyboard::PcKey::s}, {"KeyD", keyboard::PcKey::d}, {"KeyF", keyboard::PcKey::f},
    {"KeyG", keyboard::PcKey::g}, {"KeyH", keyboard::PcKey::h}, {"KeyJ", keyboard::PcKey::j}, {"KeyK", keyboard::PcKey::k},
    {"KeyL", keyboard::PcKey::l}, {"Semicolon", keyboard::PcKey::semicolon}, {"Quote", keyboard::PcKey::apostrophe},
    {"Enter", keyboard::PcKey::enter}, {"IntlBackslash", keyboard::PcKey::intl_backslash},
    {"KeyZ", keyboard::PcKey::z}, {"KeyX", keyboard::PcKey::x}, {"KeyC", keyboard::PcKey::c}, {"KeyV", keyboard::PcKey::v},
    {"KeyB", keyboard::PcKey::b}, {"KeyN", keyboard::PcKey::n}, {"KeyM", keyboard::PcKey::m}, {"Comma", keyboard::PcKey::comma},
    {"Period", keyboard::PcKey::period}, {"Slash", keyboard::PcKey::slash},
    {"Space", keyboard::PcKey::space},
    {"Insert", keyboard::PcKey::insert}, {"Home", keyboard::PcKey::home}, {"PageUp", keyboard::PcKey::page_up},
    {"Delete", keyboard::PcKey::del}, {"End", keyboard::PcKey::end}, {"PageDown", keyboard::PcKey::page_down},
    {"ArrowUp", keyboard::PcKey::up}, {"ArrowLeft", keyboard::PcKey::left}, {"ArrowDown", keyboard::PcKey::down},
    {"ArrowRight", keyboard::PcKey::right},
    {"NumpadDivide", keyboard::PcKey::kp_divide}, {"NumpadMultiply", keyboard::PcKey::kp_multiply},
    {"NumpadSubtract", keyboard::PcKey::kp_minus}, {"NumpadAdd", keyboard::PcKey::kp_plus},
    {"NumpadEnter", keyboard::PcKey::kp_enter},
    {"Numpad7", keyboard::PcKey::kp_7}, {"Numpad8", keyboard::PcKey::kp_8}, {"Numpad9", keyboard::PcKey::kp_9},
    {"Numpad4", keyboard::PcKey::kp_4}, {"Numpad5", keyboard::PcKey::kp_5}, {"Numpad6", keyboard::PcKey::kp_6},
    {"Numpad1", keyboard::PcKey::kp_1}, {"Numpad2", keyboard::PcKey::kp_2}, {"Numpad3", keyboard::PcKey::kp_3},
    {"Numpad0", keyboard::PcKey::kp_0}, {"NumpadDecimal", keyboard::PcKey::kp_period},
};
// clang-format on

// The layout's character `key` as one CP437 byte, or nothing (a key name such as "Enter", a dead
// key, a character CP437 does not have, a control glyph).
std::optional<std::uint8_t> layout_character(std::string_view key) {
  if (key.empty() || key == "Dead") return std::nullopt;
  const std::vector<std::uint8_t> bytes = keyboard::utf8_to_cp437(key);
  if (bytes.size() != 1 || keyboard::is_control_glyph(bytes[0])) return std::nullopt;
  // A key name of several letters is no character, though each letter is in CP437.
  const auto lead = static_cast<unsigned char>(key[0]);
  if (lead < 0x80 && key.size() > 1) return std::nullopt;
  return bytes[0];
}

// A key from an on-screen keyboard: only its character, on the US key that types it if any.
std::optional<Keystroke> unplaced_character(std::string_view key) {
  const std::optional<std::uint8_t> c = layout_character(key);
  if (!c) return std::nullopt;
  const std::optional<keyboard::KeyChord> chord = keyboard::us_key_for_char(*c);
  const std::optional<Keystroke> us = chord ? keyboard::pc_keystroke(*chord) : std::nullopt;
  return Keystroke{*c, us ? us->scan_code : std::uint8_t{0}};
}

bool is_alt_key(std::string_view code) { return code == "AltLeft" || code == "AltRight"; }

}  // namespace

std::optional<keyboard::PcKey> web_pc_key(std::string_view code) {
  const auto* it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                [code](const auto& entry) { return entry.first == code; });
  if (it == std::end(kKeys)) return std::nullopt;
  return it->second;
}

std::optional<Keystroke> web_keystroke(const WebKeyEvent& event) {
  // A key without a place (an on-screen keyboard's) is named by its key: Enter, Backspace,
  // ArrowLeft ... as the place of the key of that name; any other types its character.
  const std::optional<keyboard::PcKey> pc = web_pc_key(event.code.empty() ? event.key : event.code);
  if (!pc) return event.code.empty() ? unplaced_character(event.key) : std::nullopt;
  keyboard::Modifiers m = event.modifiers;
  if (event.alt_graph) m.ctrl = m.alt = false;  // AltGr is reported as Ctrl+Alt on some systems
  // A character key without Ctrl and Alt types the layout's character on the key's scan code.
  keyboard::Modifiers plain = m;
  plain.ctrl = plain.alt = false;
  const std::optional<Keystroke> typed = keyboard::pc_keystroke(*pc, plain);
  if (typed && keyboard::is_typed_character(*typed) && !m.ctrl && !m.alt) {
    const std::optional<std::uint8_t> c = layout_character(event.key);
    if (!c) return std::nullopt;
    return Keystroke{*c, typed->scan_code};
  }
  std::optional<Keystroke> k = keyboard::pc_keystroke(*pc, m);
  // The event's key names the layout's character on the key; a longer one names no letter.
  if (k && m.ctrl && !m.alt) {
    const char32_t letter = event.key.size() == 1 ? static_cast<unsigned char>(event.key[0]) : 0;
    k = keyboard::layout_letter(*pc, *k, letter);
  }
  return k;
}

std::optional<keyboard::KeyInput> WebKeyboard::key_down(const WebKeyEvent& event) {
  // Alt held repeats its press: that breaks off no number.
  if (is_alt_key(event.code)) return std::nullopt;
  keyboard::Modifiers m = event.modifiers;
  if (event.alt_graph) m.alt = false;
  const std::optional<keyboard::PcKey> pc = web_pc_key(event.code);
  if (alt_numpad_.key_down(pc, m)) return std::nullopt;
  if (pc && keyboard::is_pause({*pc, m})) return keyboard::PauseKey{};
  const std::optional<Keystroke> k = web_keystroke(event);
  if (!k) return std::nullopt;
  return *k;
}

std::optional<Keystroke> WebKeyboard::key_up(const WebKeyEvent& event) {
  if (!is_alt_key(event.code)) return std::nullopt;
  return alt_numpad_.alt_up();
}

}  // namespace frontends::web
