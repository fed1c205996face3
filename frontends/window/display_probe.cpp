// Starts SDL's video once, quietly, to see which driver it gets, and stops it again.
#include "frontends/window/display_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "frontends/common/shown_text.h"

namespace frontends {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The drivers that have a display to look for.
std::string visible_drivers() {
  std::string drivers;
  if (set("DISPLAY")) drivers = "x11";
  if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// Standard error sent to /dev/null for the guard's life: libwayland and libX11 write their
// complaints (no XDG_RUNTIME_DIR, a display that cannot be opened) straight to it.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

void ask_for_visible_drivers() {
  const std::string drivers = visible_drivers();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "x11,wayland" : drivers.c_str());
}

std::string window_display_problem() {
  if (visible_drivers().empty()) return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  ask_for_visible_drivers();
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "no display: " + escape_controls(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool visible = driver != nullptr &&
                       (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
  std::string problem;
  if (!visible) problem = "no display: SDL's video driver is " + escape_controls(driver ? driver : "none");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return problem;
}

}  // namespace frontends
