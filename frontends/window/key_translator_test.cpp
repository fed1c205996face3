// SDL key events to PC keystrokes: one row per key press, with the text input the window system
// sends for it.
#include "frontends/window/key_translator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

namespace frontends::window {
namespace {

struct Press {
  SDL_Scancode key;
  SDL_Keycode sym;
  Uint16 mod;
  const char* text;  // the text input that follows the key press, or nullptr
};

std::string show(const KeyInputs& keys) {
  std::string out;
  for (const keyboard::KeyInput& key : keys) {
    const auto* k = std::get_if<platform::Keystroke>(&key);
    if (k == nullptr) {
      out += "pause ";
      continue;
    }
    char word[8];
    std::snprintf(word, sizeof word, "%02X%02X ", k->scan_code, k->char_code);
    out += word;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Presses and releases each key in turn; the keystrokes as BIOS words (scan, then character).
std::string typed(KeyTranslator& t, std::initializer_list<Press> presses) {
  KeyInputs all;
  const auto add = [&all](const KeyInputs& k) { all.insert(all.end(), k.begin(), k.end()); };
  for (const Press& p : presses) {
    const SDL_Keysym sym{p.key, p.sym, p.mod, 0};
    add(t.key_down(sym));
    if (p.text != nullptr) add(t.text_input(p.text));
    add(t.key_up(sym));
  }
  return show(all);
}

constexpr Uint16 kNone = KMOD_NONE;

TEST(KeyTranslator, KeysOfTheLineEditorAndThePoll) {
  struct Row {
    const char* what;
    Press press;
    const char* expected;
  };
  const Row rows[] = {
      {"a", {SDL_SCANCODE_A, 'a', kNone, "a"}, "1E61"},
      {"Shift+Z", {SDL_SCANCODE_Z, 'z', KMOD_LSHIFT, "Z"}, "2C5A"},
      {"1", {SDL_SCANCODE_1, '1', kNone, "1"}, "0231"},
      {"Shift+1", {SDL_SCANCODE_1, '1', KMOD_LSHIFT, "!"}, "0221"},
      {"space", {SDL_SCANCODE_SPACE, ' ', kNone, " "}, "3920"},
      {"Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, nullptr}, "1C0D"},
      {"Ctrl+Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, nullptr}, "1C0A"},
      {"grey Enter", {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNone, nullptr}, "E00D"},
      {"Esc", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNone, nullptr}, "011B"},
      {"Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNone, nullptr}, "0E08"},
      {"Ctrl+Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_RCTRL, nullptr}, "0E7F"},
      {"Tab", {SDL_SCANCODE_TAB, SDLK_TAB, kNone, nullptr}, "0F09"},
      {"Shift+Tab", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr}, "0F00"},
      {"F1", {SDL_SCANCODE_F1, SDLK_F1, kNone, nullptr}, "3B00"},
      {"Shift+F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, nullptr}, "5400"},
      {"Ctrl+F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, nullptr}, "5E00"},
      {"Alt+F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, nullptr}, "6800"},
      {"F10", {SDL_SCANCODE_F10, SDLK_F10, kNone, nullptr}, "4400"},
      {"F11", {SDL_SCANCODE_F11, SDLK_F11, kNone, nullptr}, "8500"},
      {"Alt+F12", {SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, nullptr}, "8C00"},
      {"Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, kNone, nullptr}, "4BE0"},
      {"Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, kNone, nullptr}, "4DE0"},
      {"Up", {SDL_SCANCODE_UP, SDLK_UP, kNone, nullptr}, "48E0"},
      {"Home", {SDL_SCANCODE_HOME, SDLK_HOME, kNone, nullptr}, "47E0"},
      {"End", {SDL_SCANCODE_END, SDLK_END, kNone, nullptr}, "4FE0"},
      {"Insert", {SDL_SCANCODE_INSERT, SDLK_INSERT, kNone, nullptr}, "52E0"},
      {"Delete", {SDL_SCANCODE_DELETE, SDLK_DELETE, kNone, nullptr}, "53E0"},
      {"Ctrl+Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, nullptr}, "73E0"},
      {"Ctrl+Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL, nullptr}, "74E0"},
      {"Ctrl+End", {SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, nullptr}, "75E0"},
      {"Ctrl+Home", {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, nullptr}, "77E0"},
      {"Alt+Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LALT, nullptr}, "9B00"},
      {"Shift+Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, nullptr}, "4BE0"},
      {"Alt+X swallows its text", {SDL_SCANCODE_X, 'x', KMOD_LALT, "x"}, "2D00"},
      {"Alt+1", {SDL_SCANCODE_1, '1', KMOD_LALT, "1"}, "7800"},
      {"Alt+equals", {SDL_SCANCODE_EQUALS, '=', KMOD_LALT, "="}, "8300"},
      {"Ctrl+C", {SDL_SCANCODE_C, 'c', KMOD_LCTRL, nullptr}, "2E03"},
      {"Ctrl+Shift+T", {SDL_SCANCODE_T, 't', KMOD_LCTRL | KMOD_LSHIFT, nullptr}, "1414"},
      {"Ctrl+2", {SDL_SCANCODE_2, '2', KMOD_LCTRL, nullptr}, "0300"},
      {"Ctrl+6", {SDL_SCANCODE_6, '6', KMOD_LCTRL, nullptr}, "071E"},
      {"Ctrl+]", {SDL_SCANCODE_RIGHTBRACKET, ']', KMOD_LCTRL, nullptr}, "1B1D"},
      {"Ctrl+1 has no code", {SDL_SCANCODE_1, '1', KMOD_LCTRL, nullptr}, ""},
      {"Ctrl+Pause is Break", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, nullptr}, "0000"},
      {"Ctrl+ScrollLock is Break",
       {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL, nullptr},
       "0000"},
      {"Pause alone is the pause", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, kNone, nullptr}, "pause"},
      {"Shift+Pause too", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LSHIFT, nullptr}, "pause"},
      {"Ctrl+PrtSc", {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL, nullptr}, "7200"},
      {"grey /", {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, kNone, "/"}, "E02F"},
      {"keypad * ", {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, kNone, "*"}, "372A"},
      {"keypad 4, NumLock off", {SDL_SCANCODE_KP_4, SDLK_KP_4, kNone, nullptr}, "4B00"},
      {"keypad 7, NumLock on", {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, "7"}, "4737"},
      {"Shift+keypad 7, NumLock on",
       {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM | KMOD_LSHIFT, nullptr},
       "4700"},
      {"Shift+keypad 7, NumLock off", {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_LSHIFT, "7"}, "4737"},
      {"Ctrl+keypad 4", {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL | KMOD_NUM, nullptr}, "7300"},
      // A German layout: the key in the Y position types z; Ctrl+Z is the layout's letter.
      {"German z", {SDL_SCANCODE_Y, 'z', kNone, "z"}, "157A"},
      {"German Ctrl+Z", {SDL_SCANCODE_Y, 'z', KMOD_LCTRL, nullptr}, "151A"},
      {"German Alt+Z", {SDL_SCANCODE_Y, 'z', KMOD_LALT, "z"}, "1500"},
      {"German u umlaut", {SDL_SCANCODE_LEFTBRACKET, 0xFC, kNone, "\u00FC"}, "1A81"},
      {"AltGr+Q is @", {SDL_SCANCODE_Q, 'q', KMOD_RALT, "@"}, "1040"},
      {"right Alt+Q on a US layout is Alt", {SDL_SCANCODE_Q, 'q', KMOD_RALT, "q"}, "1000"},
      {"right Alt+Q without text is Alt", {SDL_SCANCODE_Q, 'q', KMOD_RALT, nullptr}, "1000"},
      {"a character without a CP437 byte", {SDL_SCANCODE_E, 'e', KMOD_RALT, "\u20AC"}, ""},
      {"a modifier alone", {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, nullptr}, ""},
  };
  for (const Row& r : rows) {
    KeyTranslator t;
    EXPECT_EQ(typed(t, {r.press}), r.expected) << r.what;
  }
}

TEST(KeyTranslator, TextWithoutAKeyPressAndComposedText) {
  KeyTranslator t;
  // Text from an input method, or a pasted character, comes without a key: scan code 0.
  EXPECT_EQ(show(t.text_input("\u00E9")), "0082");
  // The symbols shown for control codes are not typed as those codes: no break, no Enter.
  EXPECT_EQ(show(t.text_input("\u2665\u266A\u2302")), "");
  // A dead key gives no text; the composed character comes with the next key, and its scan code.
  EXPECT_EQ(typed(t, {{SDL_SCANCODE_EQUALS, 0x40000000, kNone, nullptr},
                      {SDL_SCANCODE_E, 'e', kNone, "\u00E9"}}),
            "1282");
  // Several characters in one text input: the first carries the key's scan code.
  EXPECT_EQ(typed(t, {{SDL_SCANCODE_A, 'a', kNone, "ab"}}), "1E61 0062");
}

TEST(KeyTranslator, AltWithKeypadDigitsTypesTheCodeWhenAltIsReleased) {
  KeyTranslator t;
  const SDL_Keysym alt{SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, 0};
  KeyInputs out = t.key_down(alt);
  for (SDL_Scancode digit : {SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_5}) {
    const SDL_Keysym key{digit, 0, KMOD_LALT | KMOD_NUM, 0};
    const KeyInputs down = t.key_down(key);
    const KeyInputs text = t.text_input(digit == SDL_SCANCODE_KP_6 ? "6" : "5");
    const KeyInputs up = t.key_up(key);
    EXPECT_TRUE(down.empty() && text.empty() && up.empty());
  }
  EXPECT_EQ(show(t.key_up({SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE, 0})), "0041");
  // Codes above 255 keep their low byte, as on a PC.
  t.key_down(alt);
  for (SDL_Scancode digit : {SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0}) {
    t.key_down({digit, 0, KMOD_LALT, 0});
  }
  EXPECT_EQ(show(t.key_up(alt)), "002C");
  // Alt pressed and released alone types nothing.
  t.key_down(alt);
  EXPECT_EQ(show(t.key_up(alt)), "");
}

TEST(KeyTranslator, HeldKeysRepeat) {
  KeyTranslator t;
  const SDL_Keysym left{SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 0};
  EXPECT_EQ(show(t.key_down(left)), "4BE0");
  EXPECT_EQ(show(t.key_down(left)), "4BE0");
  const SDL_Keysym a{SDL_SCANCODE_A, 'a', KMOD_NONE, 0};
  for (int i = 0; i < 2; ++i) {
    t.key_down(a);
    EXPECT_EQ(show(t.text_input("a")), "1E61");
  }
}

}  // namespace
}  // namespace frontends::window
