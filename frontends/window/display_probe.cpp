// Starts SDL's video once to see which driver it gets, and stops it again.
#include "frontends/window/display_probe.h"

#include <SDL.h>

#include <string_view>

namespace frontends {

void ask_for_visible_drivers() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland"); }

bool window_display_available() {
  ask_for_visible_drivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool visible = driver != nullptr &&
                       (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return visible;
}

}  // namespace frontends
