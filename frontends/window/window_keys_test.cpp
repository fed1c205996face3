// Which presses are the window's own keys and which stay the PC's.
#include "frontends/window/window_keys.h"

#include <gtest/gtest.h>

namespace frontends::window {
namespace {

// Runs a table of presses through window_key and compares each answer with the row's, nullopt
// standing for a key left to the PC.
TEST(WindowKeys, AltEnterAndPrtScAreTheWindowsTheRestThePcs) {
  struct Row {
    const char* what;
    SDL_Scancode key;
    // Left and right modifiers are separate bits: KMOD_RALT alone still meets window_key's
    // KMOD_ALT mask, which holds both.
    Uint16 mod;
    std::optional<WindowKey> expected;
  };
  const Row rows[] = {
      {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, WindowKey::fullscreen},
      {"right Alt+Enter", SDL_SCANCODE_RETURN, KMOD_RALT, WindowKey::fullscreen},
      {"Ctrl+Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LCTRL | KMOD_LALT, WindowKey::fullscreen},
      {"PrtSc", SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, WindowKey::save_picture},
      {"Shift+PrtSc", SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT, WindowKey::save_picture},
      {"Alt+PrtSc (SysRq)", SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, WindowKey::save_picture},
      {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, std::nullopt},
      {"Ctrl+Enter", SDL_SCANCODE_RETURN, KMOD_LCTRL, std::nullopt},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_LALT, std::nullopt},
      {"Ctrl+PrtSc", SDL_SCANCODE_PRINTSCREEN, KMOD_RCTRL, std::nullopt},
      {"Alt+X", SDL_SCANCODE_X, KMOD_LALT, std::nullopt},
      {"Pause", SDL_SCANCODE_PAUSE, KMOD_NONE, std::nullopt},
  };
  for (const Row& r : rows) {
    // The fields are scancode, sym, mod and unused; sym can stay 0 because window_key never reads
    // it.
    const SDL_Keysym key{r.key, 0, r.mod, 0};
    // EXPECT_EQ lets the later rows run after a mismatch, and the label tells which press failed.
    EXPECT_EQ(r.expected, window_key(key)) << r.what;
  }
}

}  // namespace
}  // namespace frontends::window
