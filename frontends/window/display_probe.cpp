// A connection opened and closed again on each display named, as SDL's driver would open it.
#include "frontends/window/display_probe.h"

#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdlib>

#include "frontends/keyboard/shown_text.h"
#include "frontends/window/quiet_stderr.h"

namespace frontends::window {
namespace {

bool x11_answers() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

bool wayland_answers() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  wl_display_disconnect(display);
  return true;
}

// The drivers SDL may be asked for, with the variable that names each one's display.
struct Driver {
  std::string_view name;
  const char* variable;
  const char* display;  // for a message
  bool (*answers)();
};
constexpr Driver kDrivers[] = {
    {"x11", "DISPLAY", "the X display ", x11_answers},
    {"wayland", "WAYLAND_DISPLAY", "the Wayland display ", wayland_answers}};

void add(std::string& list, std::string_view item, std::string_view separator) {
  if (!list.empty()) list += separator;
  list += item;
}

}  // namespace

DisplayAnswers answering_drivers(std::string_view drivers) {
  const QuietStderr quiet;
  DisplayAnswers answers;
  for (const Driver& d : kDrivers) {
    if (drivers.find(d.name) == std::string_view::npos) continue;
    if (d.answers()) {
      add(answers.drivers, d.name, ",");
    } else {
      const char* value = std::getenv(d.variable);
      add(answers.problem,
          d.display + keyboard::in_quotes(value != nullptr ? value : "") + " does not answer",
          "; ");
    }
  }
  return answers;
}

}  // namespace frontends::window
