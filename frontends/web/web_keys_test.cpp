// Browser key presses, on the US and on other layouts, and the keystrokes the PC's BIOS gives.
#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace frontends::web {
namespace {

using platform::Keystroke;

struct Press {
  WebKeyEvent event;
  std::optional<Keystroke> typed;
};

constexpr keyboard::Modifiers kNone{};
constexpr keyboard::Modifiers kShift{.shift = true};
constexpr keyboard::Modifiers kCtrl{.ctrl = true};
constexpr keyboard::Modifiers kAlt{.alt = true};
constexpr keyboard::Modifiers kNumLock{.num_lock = true};
constexpr keyboard::Modifiers kCapsLock{.caps_lock = true};

WebKeyEvent alt_graph(std::string_view code, std::string_view key) {
  return {code, key, {.ctrl = true, .alt = true}, true};
}

TEST(WebKeysTest, PressesTypeTheBiosKeystrokes) {
  const Press presses[] = {
      // Characters, with the scan code of the key they are on.
      {{"KeyA", "a", kNone}, Keystroke{0x61, 0x1E}},
      {{"KeyA", "A", kShift}, Keystroke{0x41, 0x1E}},
      {{"Digit1", "!", kShift}, Keystroke{0x21, 0x02}},
      {{"Space", " ", kNone}, Keystroke{0x20, 0x39}},
      {{"Slash", "/", kNone}, Keystroke{0x2F, 0x35}},
      // Another layout: its characters, the PC's scan code of the key's place.
      {{"KeyQ", "a", kNone}, Keystroke{0x61, 0x10}},
      {{"Quote", "\xC3\xA4", kNone}, Keystroke{0x84, 0x28}},  // a German layout's a-umlaut
      {alt_graph("KeyQ", "@"), Keystroke{0x40, 0x10}},
      {alt_graph("KeyE", "\xE2\x82\xAC"), std::nullopt},  // the euro sign is not in CP437
      // Ctrl chords: the layout's letter, the key's scan code.
      {{"KeyC", "c", kCtrl}, Keystroke{0x03, 0x2E}},
      {{"KeyQ", "a", kCtrl}, Keystroke{0x01, 0x10}},
      {{"Digit2", "2", kCtrl}, Keystroke{0x00, 0x03}},
      {{"Digit6", "6", kCtrl}, Keystroke{0x1E, 0x07}},
      {{"Backspace", "Backspace", kCtrl}, Keystroke{0x7F, 0x0E}},
      {{"Enter", "Enter", kCtrl}, Keystroke{0x0A, 0x1C}},
      {{"ArrowLeft", "ArrowLeft", kCtrl}, Keystroke{0xE0, 0x73}},
      {{"Pause", "Cancel", kCtrl}, Keystroke{0x00, 0x00}},
      {{"ScrollLock", "ScrollLock", kCtrl}, Keystroke{0x00, 0x00}},
      {{"F12", "F12", kCtrl}, Keystroke{0x00, 0x8A}},
      // Alt chords: the key's extended code.
      {{"KeyX", "x", kAlt}, Keystroke{0x00, 0x2D}},
      {{"ArrowLeft", "ArrowLeft", kAlt}, Keystroke{0x00, 0x9B}},
      {{"Enter", "Enter", kAlt}, Keystroke{0x00, 0x1C}},
      {{"F10", "F10", kAlt}, Keystroke{0x00, 0x71}},
      {{"Digit1", "1", kAlt}, Keystroke{0x00, 0x78}},
      // Named keys, plain and with Shift.
      {{"Enter", "Enter", kNone}, Keystroke{0x0D, 0x1C}},
      {{"Escape", "Escape", kNone}, Keystroke{0x1B, 0x01}},
      {{"Backspace", "Backspace", kNone}, Keystroke{0x08, 0x0E}},
      {{"Tab", "Tab", kNone}, Keystroke{0x09, 0x0F}},
      {{"Tab", "Tab", kShift}, Keystroke{0x00, 0x0F}},
      {{"ArrowLeft", "ArrowLeft", kNone}, Keystroke{0xE0, 0x4B}},
      {{"ArrowLeft", "ArrowLeft", kShift}, Keystroke{0xE0, 0x4B}},
      {{"Home", "Home", kNone}, Keystroke{0xE0, 0x47}},
      {{"Delete", "Delete", kNone}, Keystroke{0xE0, 0x53}},
      {{"Insert", "Insert", kNone}, Keystroke{0xE0, 0x52}},
      {{"F1", "F1", kNone}, Keystroke{0x00, 0x3B}},
      {{"F1", "F1", kShift}, Keystroke{0x00, 0x54}},
      {{"F11", "F11", kNone}, Keystroke{0x00, 0x85}},
      // Caps Lock on the letters only.
      {{"KeyA", "A", kCapsLock}, Keystroke{0x41, 0x1E}},
      {{"Digit1", "1", kCapsLock}, Keystroke{0x31, 0x02}},
      // The keypad: a digit with NumLock, a cursor key without; its own grey keys.
      {{"Numpad7", "7", kNumLock}, Keystroke{0x37, 0x47}},
      {{"Numpad7", "Home", {.shift = true, .num_lock = true}}, Keystroke{0x00, 0x47}},
      {{"Numpad4", "ArrowLeft", kNone}, Keystroke{0x00, 0x4B}},
      {{"Numpad4", "ArrowLeft", {.ctrl = true, .num_lock = true}}, Keystroke{0x00, 0x73}},
      {{"NumpadEnter", "Enter", kNone}, Keystroke{0x0D, 0xE0}},
      {{"NumpadDivide", "/", kNone}, Keystroke{0x2F, 0xE0}},
      {{"NumpadMultiply", "*", kNone}, Keystroke{0x2A, 0x37}},
      // An on-screen keyboard gives no place: the character, on the US key that types it.
      {{"", "q", kNone}, Keystroke{0x71, 0x10}},
      {{"", "\xC3\xA9", kNone}, Keystroke{0x82, 0x00}},
      {{"", "Unidentified", kNone}, std::nullopt},
      {{"", "Shift", kShift}, std::nullopt},
      // Its named keys go by their name, as the key of that name.
      {{"", "Enter", kNone}, Keystroke{0x0D, 0x1C}},
      {{"", "Backspace", kNone}, Keystroke{0x08, 0x0E}},
      {{"", "Escape", kNone}, Keystroke{0x1B, 0x01}},
      {{"", "Tab", kNone}, Keystroke{0x09, 0x0F}},
      {{"", "ArrowLeft", kNone}, Keystroke{0xE0, 0x4B}},
      {{"", "Delete", kNone}, Keystroke{0xE0, 0x53}},
      // Nothing: modifiers alone, Pause without Ctrl (WebKeyboard's Pause), keys the PC does not
      // have.
      {{"ShiftLeft", "Shift", kShift}, std::nullopt},
      {{"ControlLeft", "Control", kCtrl}, std::nullopt},
      {{"Pause", "Pause", kNone}, std::nullopt},
      {{"MetaLeft", "Meta", kNone}, std::nullopt},
      {{"KeyAB", "a", kNone}, std::nullopt},
      {{"KeyA", "Dead", kNone}, std::nullopt},
      {{"Digit1", "1", kCtrl}, std::nullopt},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(std::string(p.event.code) + " " + std::string(p.event.key));
    EXPECT_EQ(web_keystroke(p.event), p.typed);
  }
}

// A key event of a sequence: a press, or (`up`) a release.
struct KeyEvent {
  WebKeyEvent event;
  bool up = false;
};

KeyEvent alt_down(std::string_view code = "AltLeft") { return {{code, "Alt", kAlt}}; }
KeyEvent alt_up(std::string_view code = "AltLeft") { return {{code, "Alt", kNone}, true}; }
KeyEvent alt_keypad(std::string_view code, std::string_view key) {
  return {{code, key, {.alt = true, .num_lock = true}}};
}

struct Sequence {
  const char* name;
  std::vector<KeyEvent> events;
  std::string typed;  // "CCSS " a keystroke, "pause " the Pause
};

std::string typed(const std::vector<KeyEvent>& events) {
  WebKeyboard keyboard;
  std::string out;
  for (const KeyEvent& e : events) {
    std::optional<keyboard::KeyInput> key;
    if (e.up) {
      if (const std::optional<Keystroke> k = keyboard.key_up(e.event)) key = *k;
    } else {
      key = keyboard.key_down(e.event);
    }
    if (!key) continue;
    const auto* k = std::get_if<Keystroke>(&*key);
    if (k == nullptr) {
      out += "pause ";
      continue;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X ", k->char_code, k->scan_code);
    out += text;
  }
  return out;
}

TEST(WebKeysTest, PauseWithoutCtrlIsThePause) {
  const Sequence sequences[] = {
      {"Pause", {{{"Pause", "Pause", kNone}}, {{"KeyX", "x", kNone}}}, "pause 782D "},
      {"Shift+Pause", {{{"Pause", "Pause", kShift}}}, "pause "},
      {"Ctrl+Pause is Ctrl+Break", {{{"Pause", "Cancel", kCtrl}}}, "0000 "},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(typed(s.events), s.typed);
  }
}

TEST(WebKeysTest, AltWithKeypadDigitsTypesTheCodeWhenAltIsReleased) {
  const Sequence sequences[] = {
      {"Alt, 6, 5: A with scan code 0",
       {alt_down(), alt_keypad("Numpad6", "6"), alt_keypad("Numpad5", "5"), alt_up()},
       "4100 "},
      {"held Alt repeats its press",
       {alt_down(), alt_keypad("Numpad6", "6"), alt_down(), alt_keypad("Numpad5", "5"), alt_up()},
       "4100 "},
      {"the right Alt key",
       {alt_down("AltRight"), alt_keypad("Numpad9", "9"), alt_up("AltRight")},
       "0900 "},
      {"NumLock off: the keypad's cursor keys",
       {alt_down(), {{"Numpad2", "ArrowDown", kAlt}}, {{"Numpad5", "Clear", kAlt}}, alt_up()},
       "1900 "},
      {"300 keeps its low byte",
       {alt_down(), alt_keypad("Numpad3", "3"), alt_keypad("Numpad0", "0"),
        alt_keypad("Numpad0", "0"), alt_up()},
       "2C00 "},
      {"Alt alone types nothing", {alt_down(), alt_up()}, ""},
      {"another key breaks the number off",
       {alt_down(), alt_keypad("Numpad6", "6"), {{"KeyX", "x", kAlt}}, alt_up()},
       "002D "},
      {"the top row's digits are Alt chords",
       {alt_down(), {{"Digit6", "6", kAlt}}, alt_up()},
       "007D "},
      {"keypad digits without Alt type themselves",
       {{{"Numpad6", "6", kNumLock}}, alt_up()},
       "364D "},
      {"AltGr is no Alt",
       {{{"Numpad6", "6", {.ctrl = true, .alt = true, .num_lock = true}, true}}},
       "364D "},
      {"other keys' releases type nothing",
       {alt_down(),
        alt_keypad("Numpad6", "6"),
        {{"Numpad6", "6", kAlt}, true},
        alt_keypad("Numpad5", "5"),
        alt_up()},
       "4100 "},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(typed(s.events), s.typed);
  }
}

}  // namespace
}  // namespace frontends::web
