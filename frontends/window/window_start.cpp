// The named displays from the environment, then the module's entry.
#include "frontends/window/window_start.h"

#include <cstdlib>

#include "frontends/run/modules.h"

namespace frontends::window {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL's names of the drivers that have a display to look for.
std::string named_drivers() {
  std::string drivers;
  if (set("DISPLAY")) drivers = "x11";
  if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

}  // namespace

std::unique_ptr<WindowSystem> start_window_system(std::string* problem) {
  const std::string drivers = named_drivers();
  if (drivers.empty()) {
    *problem = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  void* entry = run::module_entry(run::modules_folder(), kWindowModule, kWindowEntry, problem);
  if (entry == nullptr) return nullptr;
  return std::unique_ptr<WindowSystem>(
      reinterpret_cast<StartWindowSystem>(entry)(drivers.c_str(), problem));
}

}  // namespace frontends::window
