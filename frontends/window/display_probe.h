// Whether a window can really be shown. SDL is asked for the x11 and wayland video drivers only,
// so that a missing or stale display is found out instead of SDL falling back to a driver that
// shows nothing. An SDL_VIDEODRIVER set in the environment still wins.
#ifndef FRONTENDS_WINDOW_DISPLAY_PROBE_H_
#define FRONTENDS_WINDOW_DISPLAY_PROBE_H_

namespace frontends {

// Makes SDL look for a real display only; call before SDL's video starts.
void ask_for_visible_drivers();
// True when SDL's video starts on the x11 or wayland driver.
bool window_display_available();

}  // namespace frontends

#endif  // FRONTENDS_WINDOW_DISPLAY_PROBE_H_
