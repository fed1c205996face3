// The SDL scan codes of the PC keyboard's keys, and the rules of the window's keys: characters
// from text input, Ctrl with the layout's letter, Alt + keypad numbers, AltGr.
#include "frontends/window/key_translator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "frontends/common/cp437_text.h"
#include "frontends/common/layout_keys.h"
#include "frontends/common/pc_keyboard.h"

namespace frontends::window {
namespace {

using platform::Keystroke;

// clang-format off
constexpr std::array<std::pair<SDL_Scancode, common::PcKey>, 104> kKeys = {{
    {SDL_SCANCODE_ESCAPE, common::PcKey::esc},
    {SDL_SCANCODE_F1, common::PcKey::f1}, {SDL_SCANCODE_F2, common::PcKey::f2}, {SDL_SCANCODE_F3, common::PcKey::f3},
    {SDL_SCANCODE_F4, common::PcKey::f4}, {SDL_SCANCODE_F5, common::PcKey::f5}, {SDL_SCANCODE_F6, common::PcKey::f6},
    {SDL_SCANCODE_F7, common::PcKey::f7}, {SDL_SCANCODE_F8, common::PcKey::f8}, {SDL_SCANCODE_F9, common::PcKey::f9},
    {SDL_SCANCODE_F10, common::PcKey::f10}, {SDL_SCANCODE_F11, common::PcKey::f11}, {SDL_SCANCODE_F12, common::PcKey::f12},
    {SDL_SCANCODE_PRINTSCREEN, common::PcKey::print_screen}, {SDL_SCANCODE_SCROLLLOCK, common::PcKey::scroll_lock},
    {SDL_SCANCODE_PAUSE, common::PcKey::pause},
    {SDL_SCANCODE_GRAVE, common::PcKey::grave},
    {SDL_SCANCODE_1, common::PcKey::digit1}, {SDL_SCANCODE_2, common::PcKey::digit2}, {SDL_SCANCODE_3, common::PcKey::digit3},
    {SDL_SCANCODE_4, common::PcKey::digit4}, {SDL_SCANCODE_5, common::PcKey::digit5}, {SDL_SCANCODE_6, common::PcKey::digit6},
    {SDL_SCANCODE_7, common::PcKey::digit7}, {SDL_SCANCODE_8, common::PcKey::digit8}, {SDL_SCANCODE_9, common::PcKey::digit9},
    {SDL_SCANCODE_0, common::PcKey::digit0}, {SDL_SCANCODE_MINUS, common::PcKey::minus},
    {SDL_SCANCODE_EQUALS, common::PcKey::equals}, {SDL_SCANCODE_BACKSPACE, common::PcKey::backspace},
    {SDL_SCANCODE_TAB, common::PcKey::tab},
    {SDL_SCANCODE_Q, common::PcKey::q}, {SDL_SCANCODE_W, common::PcKey::w}, {SDL_SCANCODE_E, common::PcKey::e},
    {SDL_SCANCODE_R, common::PcKey::r}, {SDL_SCANCODE_T, common::PcKey::t}, {SDL_SCANCODE_Y, common::PcKey::y},
    {SDL_SCANCODE_U, common::PcKey::u}, {SDL_SCANCODE_I, common::PcKey::i}, {SDL_SCANCODE_O, common::PcKey::o},
    {SDL_SCANCODE_P, common::PcKey::p}, {SDL_SCANCODE_LEFTBRACKET, common::PcKey::left_bracket},
    {SDL_SCANCODE_RIGHTBRACKET, common::PcKey::right_bracket}, {SDL_SCANCODE_BACKSLASH, common::PcKey::backslash},
    // The ISO keyboard's key left of Enter sits where the US backslash key's code is.
    {SDL_SCANCODE_NONUSHASH, common::PcKey::backslash},
    {SDL_SCANCODE_A, common::PcKey::a}, {SDL_SCANCODE_S, common::PcKey::s}, {SDL_SCANCODE_D, common::PcKey::d},
    {SDL_SCANCODE_F, common::PcKey::f}, {SDL_SCANCODE_G, common::PcKey::g}, {SDL_SCANCODE_H, common::PcKey::h},
    {SDL_SCANCODE_J, common::PcKey::j}, {SDL_SCANCODE_K, common::PcKey::k}, {SDL_SCANCODE_L, common::PcKey::l},
    {SDL_SCANCODE_SEMICOLON, common::PcKey::semicolon}, {SDL_SCANCODE_APOSTROPHE, common::PcKey::apostrophe},
    {SDL_SCANCODE_RETURN, common::PcKey::enter}, {SDL_SCANCODE_NONUSBACKSLASH, common::PcKey::intl_backslash},
    {SDL_SCANCODE_Z, common::PcKey::z}, {SDL_SCANCODE_X, common::PcKey::x}, {SDL_SCANCODE_C, common::PcKey::c},
    {SDL_SCANCODE_V, common::PcKey::v}, {SDL_SCANCODE_B, common::PcKey::b}, {SDL_SCANCODE_N, common::PcKey::n},
    {SDL_SCANCODE_M, common::PcKey::m}, {SDL_SCANCODE_COMMA, common::PcKey::comma},
    {SDL_SCANCODE_PERIOD, common::PcKey::period}, {SDL_SCANCODE_SLASH, common::PcKey::slash},
    {SDL_SCANCODE_SPACE, common::PcKey::space},
    {SDL_SCANCODE_INSERT, common::PcKey::insert}, {SDL_SCANCODE_HOME, common::PcKey::home},
    {SDL_SCANCODE_PAGEUP, common::PcKey::page_up}, {SDL_SCANCODE_DELETE, common::PcKey::del},
    {SDL_SCANCODE_END, common::PcKey::end}, {SDL_SCANCODE_PAGEDOWN, common::PcKey::page_down},
    {SDL_SCANCODE_UP, common::PcKey::up}, {SDL_SCANCODE_LEFT, common::PcKey::left},
    {SDL_SCANCODE_DOWN, common::PcKey::down}, {SDL_SCANCODE_RIGHT, common::PcKey::right},
    {SDL_SCANCODE_KP_DIVIDE, common::PcKey::kp_divide}, {SDL_SCANCODE_KP_MULTIPLY, common::PcKey::kp_multiply},
    {SDL_SCANCODE_KP_MINUS, common::PcKey::kp_minus}, {SDL_SCANCODE_KP_PLUS, common::PcKey::kp_plus},
    {SDL_SCANCODE_KP_ENTER, common::PcKey::kp_enter},
    {SDL_SCANCODE_KP_7, common::PcKey::kp_7}, {SDL_SCANCODE_KP_8, common::PcKey::kp_8}, {SDL_SCANCODE_KP_9, common::PcKey::kp_9},
    {SDL_SCANCODE_KP_4, common::PcKey::kp_4}, {SDL_SCANCODE_KP_5, common::PcKey::kp_5}, {SDL_SCANCODE_KP_6, common::PcKey::kp_6},
    {SDL_SCANCODE_KP_1, common::PcKey::kp_1}, {SDL_SCANCODE_KP_2, common::PcKey::kp_2}, {SDL_SCANCODE_KP_3, common::PcKey::kp_3},
    {SDL_SCANCODE_KP_0, common::PcKey::kp_0}, {SDL_SCANCODE_KP_PERIOD, common::PcKey::kp_period},
}};
// clang-format on

std::optional<common::PcKey> pc_key(SDL_Scancode code) {
  const auto* it = std::find_if(kKeys.begin(), kKeys.end(),
                                [code](const auto& entry) { return entry.first == code; });
  if (it == kKeys.end()) return std::nullopt;
  return it->second;
}

common::Modifiers modifiers(Uint16 mod) {
  return common::Modifiers{.shift = (mod & KMOD_SHIFT) != 0,
                           .ctrl = (mod & KMOD_CTRL) != 0,
                           .alt = (mod & KMOD_ALT) != 0,
                           .caps_lock = (mod & KMOD_CAPS) != 0,
                           .num_lock = (mod & KMOD_NUM) != 0};
}

bool is_alt_key(SDL_Scancode key) { return key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT; }

// The keystroke the key types without Ctrl and Alt, when it is a character the text input
// brings: the character's scan code.
std::optional<Keystroke> typed_form(common::PcKey key, common::Modifiers m) {
  m.ctrl = false;
  m.alt = false;
  const std::optional<Keystroke> k = common::pc_keystroke(key, m);
  if (!k || !common::is_typed_character(*k)) return std::nullopt;
  return k;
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
  if (is_alt_key(code)) return out;
  const common::Modifiers m = modifiers(key.mod);
  const std::optional<common::PcKey> pc = pc_key(code);
  if (alt_numpad_.key_down(pc, m)) {
    swallow_text_ = true;
    return out;
  }
  if (!pc) return out;
  const std::optional<Keystroke> typed = typed_form(*pc, m);
  const bool right_alt_only = m.alt && (key.mod & KMOD_LALT) == 0 && !m.ctrl;
  if (typed && (right_alt_only || !(m.alt || m.ctrl))) {
    // The character comes with the text input; with the right Alt it may be AltGr's.
    if (m.alt) right_alt_ = RightAltChord{code, key.sym, common::pc_keystroke(*pc, m)};
    pending_scan_ = typed->scan_code;
    return out;
  }
  std::optional<Keystroke> k = common::pc_keystroke(*pc, m);
  // The key's code names the layout's character on it.
  if (k && m.ctrl && !m.alt) k = common::layout_letter(*pc, *k, static_cast<char32_t>(key.sym));
  if (k) out.push_back(*k);
  swallow_text_ = true;
  return out;
}

Keystrokes KeyTranslator::key_up(const SDL_Keysym& key) {
  Keystrokes out;
  if (right_alt_ && right_alt_->key == key.scancode) out = resolve_right_alt();
  if (is_alt_key(key.scancode)) {
    if (const std::optional<Keystroke> k = alt_numpad_.alt_up()) out.push_back(*k);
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
  for (const std::uint8_t byte : common::utf8_to_cp437(utf8)) {
    if (common::is_control_glyph(byte)) continue;
    out.push_back(Keystroke{byte, pending_scan_});
    pending_scan_ = 0;
  }
  return out;
}

}  // namespace frontends::window
