// Browser key presses, on the US and on other layouts, and the keystrokes the PC's BIOS gives.
#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace frontends {
namespace {

using platform::Keystroke;

constexpr bool kShift = true;

struct Press {
  WebKeyEvent event;
  std::optional<Keystroke> typed;
};

WebKeyEvent ctrl(std::string_view code, std::string_view key) {
  return {code, key, false, true, false, false};
}
WebKeyEvent alt(std::string_view code, std::string_view key) {
  return {code, key, false, false, true, false};
}
WebKeyEvent alt_graph(std::string_view code, std::string_view key) {
  return {code, key, false, true, true, true};
}

TEST(WebKeysTest, PressesTypeTheBiosKeystrokes) {
  const Press presses[] = {
      // Characters, with the scan code of the key they are on.
      {{"KeyA", "a"}, Keystroke{0x61, 0x1E}},
      {{"KeyA", "A", kShift}, Keystroke{0x41, 0x1E}},
      {{"Digit1", "!", kShift}, Keystroke{0x21, 0x02}},
      {{"Space", " "}, Keystroke{0x20, 0x39}},
      {{"Slash", "/"}, Keystroke{0x2F, 0x35}},
      // Another layout: its characters, the PC's scan code of the key's place.
      {{"KeyQ", "a"}, Keystroke{0x61, 0x10}},
      {{"Quote", "\xC3\xA4"}, Keystroke{0x84, 0x28}},  // a German layout's a-umlaut
      {{"KeyQ", "@", false, true, true, true}, Keystroke{0x40, 0x10}},
      {alt_graph("KeyE", "\xE2\x82\xAC"), std::nullopt},  // the euro sign is not in CP437
      // Ctrl chords: the layout's letter, the key's scan code.
      {ctrl("KeyC", "c"), Keystroke{0x03, 0x2E}},
      {ctrl("KeyQ", "a"), Keystroke{0x01, 0x10}},
      {ctrl("Digit2", "2"), Keystroke{0x00, 0x03}},
      {ctrl("Digit6", "6"), Keystroke{0x1E, 0x07}},
      {ctrl("Backspace", "Backspace"), Keystroke{0x7F, 0x0E}},
      {ctrl("Enter", "Enter"), Keystroke{0x0A, 0x1C}},
      {ctrl("ArrowLeft", "ArrowLeft"), Keystroke{0xE0, 0x73}},
      {ctrl("Pause", "Cancel"), Keystroke{0x00, 0x00}},
      {ctrl("ScrollLock", "ScrollLock"), Keystroke{0x00, 0x00}},
      {ctrl("F12", "F12"), Keystroke{0x00, 0x8A}},
      // Alt chords: the key's extended code.
      {alt("KeyX", "x"), Keystroke{0x00, 0x2D}},
      {alt("ArrowLeft", "ArrowLeft"), Keystroke{0x00, 0x9B}},
      {alt("Enter", "Enter"), Keystroke{0x00, 0x1C}},
      {alt("F10", "F10"), Keystroke{0x00, 0x71}},
      {alt("Digit1", "1"), Keystroke{0x00, 0x78}},
      // Named keys, plain and with Shift.
      {{"Enter", "Enter"}, Keystroke{0x0D, 0x1C}},
      {{"Escape", "Escape"}, Keystroke{0x1B, 0x01}},
      {{"Backspace", "Backspace"}, Keystroke{0x08, 0x0E}},
      {{"Tab", "Tab"}, Keystroke{0x09, 0x0F}},
      {{"Tab", "Tab", kShift}, Keystroke{0x00, 0x0F}},
      {{"ArrowLeft", "ArrowLeft"}, Keystroke{0xE0, 0x4B}},
      {{"ArrowLeft", "ArrowLeft", kShift}, Keystroke{0xE0, 0x4B}},
      {{"Home", "Home"}, Keystroke{0xE0, 0x47}},
      {{"Delete", "Delete"}, Keystroke{0xE0, 0x53}},
      {{"Insert", "Insert"}, Keystroke{0xE0, 0x52}},
      {{"F1", "F1"}, Keystroke{0x00, 0x3B}},
      {{"F1", "F1", kShift}, Keystroke{0x00, 0x54}},
      {{"F11", "F11"}, Keystroke{0x00, 0x85}},
      // The keypad by what it does: a digit with NumLock, a cursor key without.
      {{"Numpad7", "7"}, Keystroke{0x37, 0x00}},
      {{"Numpad4", "ArrowLeft"}, Keystroke{0xE0, 0x4B}},
      {{"NumpadEnter", "Enter"}, Keystroke{0x0D, 0x1C}},
      // Nothing: modifiers alone, Pause without Ctrl, keys the PC does not have.
      {{"ShiftLeft", "Shift", kShift}, std::nullopt},
      {ctrl("ControlLeft", "Control"), std::nullopt},
      {{"Pause", "Pause"}, std::nullopt},
      {{"MetaLeft", "Meta"}, std::nullopt},
      {{"KeyAB", "a"}, Keystroke{0x61, 0x00}},
      {ctrl("Digit9x", "9"), std::nullopt},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(std::string(p.event.code) + " " + std::string(p.event.key));
    EXPECT_EQ(web_keystroke(p.event), p.typed);
  }
}

}  // namespace
}  // namespace frontends
