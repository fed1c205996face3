// The window's start, once a run asks for it: only a display that is named is tried (X11 when
// DISPLAY is set, Wayland when WAYLAND_DISPLAY is), and the window module is loaded only then.
#ifndef FRONTENDS_WINDOW_WINDOW_START_H_
#define FRONTENDS_WINDOW_WINDOW_START_H_

#include <memory>
#include <string>

#include "frontends/window/window_system.h"

namespace frontends::window {

// SDL's video started on a named display that answers; nullptr with why not in `*problem`, in a
// few words for a message of ours (no display named, the module or a library it needs missing,
// no display answering).
std::unique_ptr<WindowSystem> start_window_system(std::string* problem);

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_START_H_
