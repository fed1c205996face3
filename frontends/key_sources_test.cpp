// The three key sources against the PC keyboard's table: a key script, terminal bytes and SDL
// events for the same chord must give the keystroke the table holds for it, on every screen, or
// the Pause.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/keyboard/key_script.h"
#include "frontends/keyboard/pause_hold.h"
#include "frontends/keyboard/pc_keyboard.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/window/key_translator.h"

namespace frontends {
namespace {

using platform::Keystroke;

// Keystrokes as BIOS words, scan code first, and the Pause as "pause".
std::string words(const std::vector<keyboard::KeyInput>& keys) {
  std::string out;
  for (const keyboard::KeyInput& key : keys) {
    if (!out.empty()) out += ' ';
    const auto* k = std::get_if<Keystroke>(&key);
    if (k == nullptr) {
      out += "pause";
      continue;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X", k->scan_code, k->char_code);
    out += text;
  }
  return out;
}

// What a key script gives; "refused" when it is not a valid script.
std::string from_script(std::string_view script) {
  const std::optional<keyboard::KeyScript> parsed = keyboard::parse_key_script(script, nullptr);
  if (!parsed) return "refused";
  std::vector<keyboard::KeyInput> keys;
  for (const keyboard::ScriptItem& item : parsed->items) keys.emplace_back(item.key);
  return words(keys);
}

std::string from_terminal(std::string_view bytes) {
  terminal::KeyDecoder decoder;
  std::vector<keyboard::KeyInput> keys;
  decoder.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &keys);
  decoder.time_passed(&keys);
  return words(keys);
}

// A key pressed and let go in a window, with the text input the window system sends for it.
struct Press {
  SDL_Scancode key;
  SDL_Keycode sym;
  Uint16 mod;
  const char* text;
};

std::string from_window(const Press& p) {
  window::KeyTranslator t;
  window::KeyInputs keys;
  const auto add = [&keys](const window::KeyInputs& k) {
    keys.insert(keys.end(), k.begin(), k.end());
  };
  const SDL_Keysym sym{p.key, p.sym, p.mod, 0};
  add(t.key_down(sym));
  if (p.text != nullptr) add(t.text_input(p.text));
  add(t.key_up(sym));
  return words(keys);
}

struct Row {
  const char* what;
  keyboard::KeyChord chord;
  const char* word;      // the keystroke, "pause" for the Pause, "" for none
  const char* script;    // nullptr where a script cannot name it
  const char* terminal;  // nullptr where no terminal sends it
  std::optional<Press> window;
};

constexpr keyboard::Modifiers kShift{.shift = true};
constexpr keyboard::Modifiers kCtrl{.ctrl = true};
constexpr keyboard::Modifiers kAlt{.alt = true};
constexpr keyboard::Modifiers kCtrlAlt{.ctrl = true, .alt = true};
constexpr keyboard::Modifiers kCtrlShift{.shift = true, .ctrl = true};
constexpr keyboard::Modifiers kAltShift{.shift = true, .alt = true};
constexpr Uint16 kNoMod = KMOD_NONE;

TEST(KeySources, AgreeWithTheKeyboardTable) {
  // clang-format off
  const Row rows[] = {
      {"a", {keyboard::PcKey::a, {}}, "1E61", "a", "a", Press{SDL_SCANCODE_A, 'a', kNoMod, "a"}},
      {"Shift+a", {keyboard::PcKey::a, kShift}, "1E41", "A", "A",
       Press{SDL_SCANCODE_A, 'a', KMOD_LSHIFT, "A"}},
      {"Ctrl+a", {keyboard::PcKey::a, kCtrl}, "1E01", "{Ctrl+A}", "\x01",
       Press{SDL_SCANCODE_A, 'a', KMOD_LCTRL, nullptr}},
      {"Alt+a", {keyboard::PcKey::a, kAlt}, "1E00", "{Alt+A}", "\x1b" "a",
       Press{SDL_SCANCODE_A, 'a', KMOD_LALT, "a"}},
      {"Ctrl+Shift+t", {keyboard::PcKey::t, kCtrlShift}, "1414", "{Ctrl+Shift+T}", "\x1b[116;6u",
       Press{SDL_SCANCODE_T, 't', KMOD_LCTRL | KMOD_LSHIFT, nullptr}},
      {"Ctrl+Alt+x", {keyboard::PcKey::x, kCtrlAlt}, "2D00", "{Ctrl+Alt+X}", "\x1b\x18",
       Press{SDL_SCANCODE_X, 'x', KMOD_LCTRL | KMOD_LALT, nullptr}},
      {"space", {keyboard::PcKey::space, {}}, "3920", " ", " ", Press{SDL_SCANCODE_SPACE, ' ', kNoMod, " "}},
      {"Ctrl+space", {keyboard::PcKey::space, kCtrl}, "3920", "{Ctrl+Space}", "\x1b[32;5u",
       Press{SDL_SCANCODE_SPACE, ' ', KMOD_LCTRL, nullptr}},
      {"Alt+space", {keyboard::PcKey::space, kAlt}, "3920", "{Alt+Space}", "\x1b ",
       Press{SDL_SCANCODE_SPACE, ' ', KMOD_LALT, " "}},
      {"Ctrl+1", {keyboard::PcKey::digit1, kCtrl}, "", "{Ctrl+1}", "\x1b[49;5u",
       Press{SDL_SCANCODE_1, '1', KMOD_LCTRL, nullptr}},
      {"Alt+1", {keyboard::PcKey::digit1, kAlt}, "7800", "{Alt+1}", "\x1b" "1",
       Press{SDL_SCANCODE_1, '1', KMOD_LALT, "1"}},
      {"Alt+Shift+1", {keyboard::PcKey::digit1, kAltShift}, "7800", "{Alt+!}", "\x1b!",
       Press{SDL_SCANCODE_1, '1', KMOD_LALT | KMOD_LSHIFT, "!"}},
      {"Ctrl+2", {keyboard::PcKey::digit2, kCtrl}, "0300", "{Ctrl+2}", "\x1b[50;5u",
       Press{SDL_SCANCODE_2, '2', KMOD_LCTRL, nullptr}},
      {"Ctrl+6", {keyboard::PcKey::digit6, kCtrl}, "071E", "{Ctrl+6}", "\x1b[54;5u",
       Press{SDL_SCANCODE_6, '6', KMOD_LCTRL, nullptr}},
      {"Ctrl+minus", {keyboard::PcKey::minus, kCtrl}, "0C1F", "{Ctrl+-}", "\x1f",
       Press{SDL_SCANCODE_MINUS, '-', KMOD_LCTRL, nullptr}},
      {"Alt+equals", {keyboard::PcKey::equals, kAlt}, "8300", "{Alt+=}", "\x1b=",
       Press{SDL_SCANCODE_EQUALS, '=', KMOD_LALT, "="}},
      {"Alt+Shift+[", {keyboard::PcKey::left_bracket, kAltShift}, "1A00", "{Alt+{}", "\x1b{",
       Press{SDL_SCANCODE_LEFTBRACKET, '[', KMOD_LALT | KMOD_LSHIFT, "{"}},
      {"Ctrl+backslash", {keyboard::PcKey::backslash, kCtrl}, "2B1C", "{Ctrl+\\}", "\x1c",
       Press{SDL_SCANCODE_BACKSLASH, '\\', KMOD_LCTRL, nullptr}},
      {"Enter", {keyboard::PcKey::enter, {}}, "1C0D", "{Enter}", "\r",
       Press{SDL_SCANCODE_RETURN, SDLK_RETURN, kNoMod, nullptr}},
      {"Shift+Enter", {keyboard::PcKey::enter, kShift}, "1C0D", "{Shift+Enter}", "\x1b[13;2u",
       Press{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LSHIFT, nullptr}},
      {"Ctrl+Enter", {keyboard::PcKey::enter, kCtrl}, "1C0A", "{Ctrl+Enter}", "\x1b[13;5u",
       Press{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, nullptr}},
      {"Alt+Enter", {keyboard::PcKey::enter, kAlt}, "1C00", "{Alt+Enter}", "\x1b\r",
       Press{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, nullptr}},
      {"Esc", {keyboard::PcKey::esc, {}}, "011B", "{Esc}", "\x1b[27u",
       Press{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNoMod, nullptr}},
      {"Alt+Esc", {keyboard::PcKey::esc, kAlt}, "0100", "{Alt+Esc}", "\x1b[27;3u",
       Press{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT, nullptr}},
      {"Backspace", {keyboard::PcKey::backspace, {}}, "0E08", "{Backspace}", "\x7f",
       Press{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNoMod, nullptr}},
      {"Ctrl+Backspace", {keyboard::PcKey::backspace, kCtrl}, "0E7F", "{Ctrl+Backspace}", "\x1b[127;5u",
       Press{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL, nullptr}},
      {"Alt+Backspace", {keyboard::PcKey::backspace, kAlt}, "0E00", "{Alt+Backspace}", "\x1b\x7f",
       Press{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LALT, nullptr}},
      {"Tab", {keyboard::PcKey::tab, {}}, "0F09", "{Tab}", "\t",
       Press{SDL_SCANCODE_TAB, SDLK_TAB, kNoMod, nullptr}},
      {"Shift+Tab", {keyboard::PcKey::tab, kShift}, "0F00", "{Shift+Tab}", "\x1b[Z",
       Press{SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr}},
      {"Ctrl+Tab", {keyboard::PcKey::tab, kCtrl}, "9400", "{Ctrl+Tab}", "\x1b[9;5u",
       Press{SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL, nullptr}},
      {"Alt+Tab", {keyboard::PcKey::tab, kAlt}, "A500", "{Alt+Tab}", "\x1b\t",
       Press{SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LALT, nullptr}},
      {"F1", {keyboard::PcKey::f1, {}}, "3B00", "{F1}", "\x1bOP",
       Press{SDL_SCANCODE_F1, SDLK_F1, kNoMod, nullptr}},
      {"Shift+F1", {keyboard::PcKey::f1, kShift}, "5400", "{Shift+F1}", "\x1b[1;2P",
       Press{SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, nullptr}},
      {"Ctrl+F10", {keyboard::PcKey::f10, kCtrl}, "6700", "{Ctrl+F10}", "\x1b[21;5~",
       Press{SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, nullptr}},
      {"F11", {keyboard::PcKey::f11, {}}, "8500", "{F11}", "\x1b[23~",
       Press{SDL_SCANCODE_F11, SDLK_F11, kNoMod, nullptr}},
      {"Alt+F12", {keyboard::PcKey::f12, kAlt}, "8C00", "{Alt+F12}", "\x1b[24;3~",
       Press{SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, nullptr}},
      {"Left", {keyboard::PcKey::left, {}}, "4BE0", "{Left}", "\x1b[D",
       Press{SDL_SCANCODE_LEFT, SDLK_LEFT, kNoMod, nullptr}},
      {"Shift+Left", {keyboard::PcKey::left, kShift}, "4BE0", "{Shift+Left}", "\x1b[1;2D",
       Press{SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, nullptr}},
      {"Ctrl+Left", {keyboard::PcKey::left, kCtrl}, "73E0", "{Ctrl+Left}", "\x1b[1;5D",
       Press{SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, nullptr}},
      {"Alt+Left", {keyboard::PcKey::left, kAlt}, "9B00", "{Alt+Left}", "\x1b[1;3D",
       Press{SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LALT, nullptr}},
      {"Ctrl+Up", {keyboard::PcKey::up, kCtrl}, "8DE0", "{Ctrl+Up}", "\x1b[1;5A",
       Press{SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, nullptr}},
      {"Home", {keyboard::PcKey::home, {}}, "47E0", "{Home}", "\x1b[H",
       Press{SDL_SCANCODE_HOME, SDLK_HOME, kNoMod, nullptr}},
      {"Ctrl+PgUp", {keyboard::PcKey::page_up, kCtrl}, "84E0", "{Ctrl+PgUp}", "\x1b[5;5~",
       Press{SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, nullptr}},
      {"Ins", {keyboard::PcKey::insert, {}}, "52E0", "{Ins}", "\x1b[2~",
       Press{SDL_SCANCODE_INSERT, SDLK_INSERT, kNoMod, nullptr}},
      {"Del", {keyboard::PcKey::del, {}}, "53E0", "{Del}", "\x1b[3~",
       Press{SDL_SCANCODE_DELETE, SDLK_DELETE, kNoMod, nullptr}},
      {"Ctrl+Alt+Del restarts, no keystroke", {keyboard::PcKey::del, kCtrlAlt}, "",
       "{Ctrl+Alt+Del}", "\x1b[3;7~",
       Press{SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LCTRL | KMOD_LALT, nullptr}},
      {"Ctrl+Pause is Ctrl+Break", {keyboard::PcKey::pause, kCtrl}, "0000", "{Ctrl+Break}", "\x1b[57362;5u",
       Press{SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, nullptr}},
      {"Pause alone", {keyboard::PcKey::pause, {}}, "pause", "{Break}", "\x1b[57362u",
       Press{SDL_SCANCODE_PAUSE, SDLK_PAUSE, kNoMod, nullptr}},
      {"Ctrl+PrtSc", {keyboard::PcKey::print_screen, kCtrl}, "7200", "{Ctrl+PrtSc}", nullptr,
       Press{SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL, nullptr}},
      {"grey Enter", {keyboard::PcKey::kp_enter, {}}, "E00D", nullptr, "\x1bOM",
       Press{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNoMod, nullptr}},
  };
  // clang-format on
  for (const Row& r : rows) {
    const std::optional<Keystroke> key = keyboard::pc_keystroke(r.chord);
    const std::string table = keyboard::is_pause(r.chord) ? "pause" : key ? words({*key}) : "";
    EXPECT_EQ(r.word, table) << r.what << ": the table";
    if (r.script != nullptr) {
      EXPECT_EQ(key ? r.word : "refused", from_script(r.script))
          << r.what << ": key script " << r.script;
    }
    if (r.terminal != nullptr) {
      EXPECT_EQ(r.word, from_terminal(r.terminal)) << r.what << ": terminal";
    }
    if (r.window) {
      EXPECT_EQ(r.word, from_window(*r.window)) << r.what << ": window";
    }
  }
}

}  // namespace
}  // namespace frontends
