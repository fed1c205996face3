// The SDL scan codes of the PC keyboard's keys, and the rules of the window's keys: characters
// from text input, Ctrl with the layout's letter, Alt + keypad numbers, AltGr.
#include "frontends/window/key_translator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "frontends/keyboard/cp437_text.h"
#include "frontends/keyboard/layout_keys.h"
#include "frontends/keyboard/pc_keyboard.h"

namespace frontends::window {
namespace {

using platform::Keystroke;

// clang-format off
constexpr std::array<std::pair<SDL_Scancode, keyboard::PcKey>, 104> kKeys = {{
    {SDL_SCANCODE_ESCAPE, keyboard::PcKey::esc},
    {SDL_SCANCODE_F1, keyboard::PcKey::f1}, {SDL_SCANCODE_F2, keyboard::PcKey::f2}, {SDL_SCANCODE_F3, keyboard::PcKey::f3},
    {SDL_SCANCODE_F4, keyboard::PcKey::f4}, {SDL_SCANCODE_F5, keyboard::PcKey::f5}, {SDL_SCANCODE_F6, keyboard::PcKey::f6},
    {SDL_SCANCODE_F7, keyboard::PcKey::f7}, {SDL_SCANCODE_F8, keyboard::PcKey::f8}, {SDL_SCANCODE_F9, keyboard::PcKey::f9},
    {SDL_SCANCODE_F10, keyboard::PcKey::f10}, {SDL_SCANCODE_F11, keyboard::PcKey::f11}, {SDL_SCANCODE_F12, keyboard::PcKey::f12},
    {SDL_SCANCODE_PRINTSCREEN, keyboard::PcKey::print_screen}, {SDL_SCANCODE_SCROLLLOCK, keyboard::PcKey::scroll_lock},
    {SDL_SCANCODE_PAUSE, keyboard::PcKey::pause},
    {SDL_SCANCODE_GRAVE, keyboard::PcKey::grave},
    {SDL_SCANCODE_1, keyboard::PcKey::digit1}, {SDL_SCANCODE_2, keyboard::PcKey::digit2}, {SDL_SCANCODE_3, keyboard::PcKey::digit3},
    {SDL_SCANCODE_4, keyboard::PcKey::digit4}, {SDL_SCANCODE_5, keyboard::PcKey::digit5}, {SDL_SCANCODE_6, keyboard::PcKey::digit6},
    {SDL_SCANCODE_7, keyboard::PcKey::digit7}, {SDL_SCANCODE_8, keyboard::PcKey::digit8}, {SDL_SCANCODE_9, keyboard::PcKey::digit9},
    {SDL_SCANCODE_0, keyboard::PcKey::digit0}, {SDL_SCANCODE_MINUS, keyboard::PcKey::minus},
    {SDL_SCANCODE_EQUALS, keyboard::PcKey::equals}, {SDL_SCANCODE_BACKSPACE, keyboard::PcKey::backspace},
    {SDL_SCANCODE_TAB, keyboard::PcKey::tab},
    {SDL_SCANCODE_Q, keyboard::PcKey::q}, {SDL_SCANCODE_W, keyboard::PcKey::w}, {SDL_SCANCODE_E, keyboard::PcKey::e},
    {SDL_SCANCODE_R, keyboard::PcKey::r}, {SDL_SCANCODE_T, keyboard::PcKey::t}, {SDL_SCANCODE_Y, keyboard::PcKey::y},
    {SDL_SCANCODE_U, keyboard::PcKey::u}, {SDL_SCANCODE_I, keyboard::PcKey::i}, {SDL_SCANCODE_O, keyboard::PcKey::o},
    {SDL_SCANCODE_P, keyboard::PcKey::p}, {SDL_SCANCODE_LEFTBRACKET, keyboard::PcKey::left_bracket},
    {SDL_SCANCODE_RIGHTBRACKET, keyboard::PcKey::right_bracket}, {SDL_SCANCODE_BACKSLASH, keyboard::PcKey::backslash},
    // The ISO keyboard's key left of Enter sits where the US backslash key's code is.
    {SDL_SCANCODE_NONUSHASH, keyboard::PcKey::backslash},
    {SDL_SCANCODE_A, keyboard::PcKey::a}, {SDL_SCANCODE_S, keyboard::PcKey::s}, {SDL_SCANCODE_D, keyboard::PcKey::d},
    {SDL_SCANCODE_F, keyboard::PcKey::f}, {SDL_SCANCODE_G, keyboard::PcKey::g}, {SDL_SCANCODE_H, keyboard::PcKey::h},
    {SDL_SCANCODE_J, keyboard::PcKey::j}, {SDL_SCANCODE_K, keyboard::PcKey::k}, {SDL_SCANCODE_L, keyboard::PcKey::l},
    {SDL_SCANCODE_SEMICOLON, keyboard::PcKey::semicolon}, {SDL_SCANCODE_APOSTROPHE, keyboard::PcKey::apostrophe},
    {SDL_SCANCODE_RETURN, keyboard::PcKey::enter}, {SDL_SCANCODE_NONUSBACKSLASH, keyboard::PcKey::intl_backslash},
    {SDL_SCANCODE_Z, keyboard::PcKey::z}, {SDL_SCANCODE_X, keyboard::PcKey::x}, {SDL_SCANCODE_C, keyboard::PcKey::c},
    {SDL_SCANCODE_V, keyboard::PcKey::v}, {SDL_SCANCODE_B, keyboard::PcKey::b}, {SDL_SCANCODE_N, keyboard::PcKey::n},
    {SDL_SCANCODE_M, keyboard::PcKey::m}, {SDL_SCANCODE_COMMA, keyboard::PcKey::comma},
    {SDL_SCANCODE_PERIOD, keyboard::PcKey::period}, {SDL_SCANCODE_SLASH, keyboard::PcKey::slash},
    {SDL_SCANCODE_SPACE, keyboard::PcKey::space},
    {SDL_SCANCODE_INSERT, keyboard::PcKey::insert}, {SDL_SCANCODE_HOME, keyboard::PcKey::home},
    {SDL_SCANCODE_PAGEUP, keyboard::PcKey::page_up}, {SDL_SCANCODE_DELETE, keyboard::PcKey::del},
    {SDL_SCANCODE_END, keyboard::PcKey::end}, {SDL_SCANCODE_PAGEDOWN, keyboard::PcKey::page_down},
    {SDL_SCANCODE_UP, keyboard::PcKey::up}, {SDL_SCANCODE_LEFT, keyboard::PcKey::left},
    {SDL_SCANCODE_DOWN, keyboard::PcKey::down}, {SDL_SCANCODE_RIGHT, keyboard::PcKey::right},
    {SDL_SCANCODE_KP_DIVIDE, keyboard::PcKey::kp_divide}, {SDL_SCANCODE_KP_MULTIPLY, keyboard::PcKey::kp_multiply},
    {SDL_SCANCODE_KP_MINUS, keyboard::PcKey::kp_minus}, {SDL_SCANCODE_KP_PLUS, keyboard::PcKey::kp_plus},
    {SDL_SCANCODE_KP_ENTER, keyboard::PcKey::kp_enter},
    {SDL_SCANCODE_KP_7, keyboard::PcKey::kp_7}, {SDL_SCANCODE_KP_8, keyboard::PcKey::kp_8}, {SDL_SCANCODE_KP_9, keyboard::PcKey::kp_9},
    {SDL_SCANCODE_KP_4, keyboard::PcKey::kp_4}, {SDL_SCANCODE_KP_5, keyboard::PcKey::kp_5}, {SDL_SCANCODE_KP_6, keyboard::PcKey::kp_6},
    {SDL_SCANCODE_KP_1, keyboard::PcKey::kp_1}, {SDL_SCANCODE_KP_2, keyboard::PcKey::kp_2}, {SDL_SCANCODE_KP_3, keyboard::PcKey::kp_3},
    {SDL_SCANCODE_KP_0, keyboard::PcKey::kp_0}, {SDL_SCANCODE_KP_PERIOD, keyboard::PcKey::kp_period},
}};
// clang-format on

std::optional<keyboard::PcKey> pc_key(SDL_Scancode code) {
  const auto* it = std::find_if(kKeys.begin(), kKeys.end(),
                                [code](const auto& entry) { return entry.first == code; });
  if (it == kKeys.end()) return std::nullopt;
  return it->second;
}

keyboard::Modifiers modifiers(Uint16 mod) {
  return keyboard::Modifiers{.shift = (mod & KMOD_SHIFT) != 0,
                             .ctrl = (mod & KMOD_CTRL) != 0,
                             .alt = (mod & KMOD_ALT) != 0,
                             .caps_lock = (mod & KMOD_CAPS) != 0,
                             .num_lock = (mod & KMOD_NUM) != 0};
}

bool is_alt_key(SDL_Scancode key) { return key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT; }

// The keystroke the key types without Ctrl and Alt, when it is a character the text input
// brings: the character's scan code.
std::optional<Keystroke> typed_form(keyboard::PcKey key, keyboard::Modifiers m) {
  m.ctrl = false;
  m.alt = false;
  const std::optional<Keystroke> k = keyboard::pc_keystroke(key, m);
  if (!k || !keyboard::is_typed_character(*k)) return std::nullopt;
  return k;
}

}  // namespace

KeyInputs KeyTranslator::resolve_right_alt() {
  if (!right_alt_) return {};
  KeyInputs out;
  if (right_alt_->alt_form) out.push_back(*right_alt_->alt_form);
  right_alt_.reset();
  return out;
}

KeyInputs KeyTranslator::key_down(const SDL_Keysym& key) {
  KeyInputs out = resolve_right_alt();
  pending_scan_ = 0;
  swallow_text_ = false;
  const SDL_Scancode code = key.scancode;
  if (is_alt_key(code)) return out;
  const keyboard::Modifiers m = modifiers(key.mod);
  const std::optional<keyboard::PcKey> pc = pc_key(code);
  if (alt_numpad_.key_down(pc, m)) {
    swallow_text_ = true;
    return out;
  }
  if (!pc) return out;
  if (keyboard::is_pause({*pc, m})) {
    out.emplace_back(keyboard::PauseKey{});
    swallow_text_ = true;
    return out;
  }
  const std::optional<Keystroke> typed = typed_form(*pc, m);
  const bool right_alt_only = m.alt && (key.mod & KMOD_LALT) == 0 && !m.ctrl;
  if (typed && (right_alt_only || !(m.alt || m.ctrl))) {
    // The character comes with the text input; with the right Alt it may be AltGr's.
    if (m.alt) right_alt_ = RightAltChord{code, key.sym, keyboard::pc_keystroke(*pc, m)};
    pending_scan_ = typed->scan_code;
    return out;
  }
  std::optional<Keystroke> k = keyboard::pc_keystroke(*pc, m);
  // The key's code names the layout's character on it.
  if (k && m.ctrl && !m.alt) k = keyboard::layout_letter(*pc, *k, static_cast<char32_t>(key.sym));
  if (k) out.push_back(*k);
  swallow_text_ = true;
  return out;
}

KeyInputs KeyTranslator::key_up(const SDL_Keysym& key) {
  KeyInputs out;
  if (right_alt_ && right_alt_->key == key.scancode) out = resolve_right_alt();
  if (is_alt_key(key.scancode)) {
    if (const std::optional<Keystroke> k = alt_numpad_.alt_up()) out.push_back(*k);
  }
  return out;
}

KeyInputs KeyTranslator::text_input(std::string_view utf8) {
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
  KeyInputs out;
  for (const std::uint8_t byte : keyboard::utf8_to_cp437(utf8)) {
    if (keyboard::is_control_glyph(byte)) continue;
    out.push_back(Keystroke{byte, pending_scan_});
    pending_scan_ = 0;
  }
  return out;
}

}  // namespace frontends::window
