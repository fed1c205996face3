// The window screen's SDL side, which the window module provides (window_module.cpp): SDL's video
// started on a display that answers, the window and its picture, its events as PC keystrokes,
// the bell. The window host (window_host.h) runs the screen on it. The program links no SDL: a
// run loads the module, and SDL with the libraries it brings, only for a window.
#ifndef FRONTENDS_WINDOW_WINDOW_SYSTEM_H_
#define FRONTENDS_WINDOW_WINDOW_SYSTEM_H_

#include <string>
#include <vector>

#include "frontends/keyboard/pause_hold.h"
#include "frontends/picture/placement.h"
#include "platform/indexed_image.h"

namespace frontends::window {

// The window's title, and its word while the run goes on.
inline constexpr const char* kWindowTitle = "rings";

// A key of the window's own: the PC does not get it.
enum class WindowKey {
  fullscreen,    // Alt+Enter: full screen, or back to the window
  save_picture,  // PrtSc: the picture saved now
};

// What happened in the window since the last look.
struct WindowEvents {
  std::vector<keyboard::KeyInput> typed;  // keystrokes, and the Pause key, in the order pressed
  std::vector<WindowKey> window_keys;     // the window's own keys pressed
  bool closed = false;   // the user closed the window; the events after it are not taken
  bool exposed = false;  // the window needs its whole content again (shown, uncovered, resized)
  // Why the window is gone from outside (destroyed by another X client, its connection lost),
  // in a few words for a message of ours; empty while it stands. The events after it are not
  // taken, and nothing more may be shown.
  std::string lost;
};

class WindowSystem {
 public:
  // Closes the window and shuts SDL down, giving back what it took (its signal handlers, its
  // connections to the session; once the X connection is lost, SDL's video is left as it is).
  virtual ~WindowSystem() = default;
  // Opens the window titled "rings", showing pictures in `aspect`; throws platform::HostStop
  // (status 1) when it cannot.
  virtual void open_window(picture::Aspect aspect) = 0;
  // Waits up to `wait_ms` for the first event (0: no wait), then takes all that have arrived.
  virtual WindowEvents take_events(int wait_ms) = 0;
  // Shows `picture` (palette indices and their colours) as the window's whole content: all of
  // it when `whole` (the window was exposed or resized), else the rows that changed since the
  // last picture shown.
  virtual void show(const platform::IndexedImage& picture, bool whole) = 0;
  // A short tone, when there is sound.
  virtual void ring() = 0;
  virtual void set_title(const std::string& title) = 0;
  // Full screen (the desktop's size), or back to the window as it was; whether it is now full
  // screen.
  virtual bool toggle_fullscreen() = 0;
};

// The module's file and its one entry, of type StartWindowSystem: SDL's video started on the
// first of `drivers` (SDL's names, comma-separated: "x11,wayland") whose display answers, or
// nullptr with why none does in `*problem`.
inline constexpr const char* kWindowModule = "window.so";
inline constexpr const char* kWindowEntry = "rings_start_window_system";
using StartWindowSystem = WindowSystem* (*)(const char* drivers, std::string* problem);

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_SYSTEM_H_
