// Whether the named displays answer, asked of the display libraries themselves (libX11,
// libwayland-client) before SDL starts, and quietly (quiet_stderr.h): SDL connects to D-Bus as it
// starts, and a run whose display is missing, which goes on headless or in the terminal, would
// be left holding libdbus's allocations.
#ifndef FRONTENDS_WINDOW_DISPLAY_PROBE_H_
#define FRONTENDS_WINDOW_DISPLAY_PROBE_H_

#include <string>
#include <string_view>

namespace frontends::window {

struct DisplayAnswers {
  std::string drivers;  // those whose display answered, in the order asked
  std::string problem;  // why the others did not, in a few words
};

// Of `drivers` (SDL's names, comma-separated: x11 for DISPLAY, wayland for WAYLAND_DISPLAY),
// those whose display accepts a connection, x11 first as SDL tries them.
DisplayAnswers answering_drivers(std::string_view drivers);

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_DISPLAY_PROBE_H_
