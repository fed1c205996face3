// The two chords.
#include "frontends/window/window_keys.h"

namespace frontends::window {

// Matches a press by physical scancode and modifier bits alone, so the keyboard layout's symbol in
// the keysym plays no part.
std::optional<WindowKey> window_key(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT) != 0)
    return WindowKey::fullscreen;
  if (key.scancode == SDL_SCANCODE_PRINTSCREEN && (key.mod & KMOD_CTRL) == 0)
    return WindowKey::save_picture;
  return std::nullopt;
}

}  // namespace frontends::window
