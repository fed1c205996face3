// The window's own keys, which the PC does not get. Alt+Enter toggles full screen, as it did in
// the desktops that ran DOS programs in a window (so no such program could count on it), and
// PrtSc saves the picture: the PC's print-screen key, which gives a program no keystroke (the
// BIOS printed the screen). Ctrl+PrtSc, a keystroke of its own, stays the PC's, as do Alt with
// the keypad's Enter and every other key.
#ifndef FRONTENDS_WINDOW_WINDOW_KEYS_H_
#define FRONTENDS_WINDOW_WINDOW_KEYS_H_

#include <SDL_keyboard.h>

#include <optional>

#include "frontends/window/window_system.h"

namespace frontends::window {

// The window's key that `key` presses, if any.
std::optional<WindowKey> window_key(const SDL_Keysym& key);

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_KEYS_H_
