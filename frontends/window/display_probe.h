// Whether a window can really be shown. SDL is asked only for the x11 driver when DISPLAY is set
// and the wayland driver when WAYLAND_DISPLAY is set, so that a missing or stale display is found
// out instead of SDL falling back to a driver that shows nothing, and no back end is started
// where it has nothing to find. An SDL_VIDEODRIVER set in the environment still wins.
#ifndef FRONTENDS_WINDOW_DISPLAY_PROBE_H_
#define FRONTENDS_WINDOW_DISPLAY_PROBE_H_

#include <string>

namespace frontends::window {

// Makes SDL look for a real display only; call before SDL's video starts.
void ask_for_visible_drivers();
// Empty when SDL's video starts on the x11 or wayland driver; otherwise why not, in a few words
// for a message of our own. SDL is started in a child process, whose standard error is dropped;
// this process's SDL is left as it was.
std::string window_display_problem();

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_DISPLAY_PROBE_H_
