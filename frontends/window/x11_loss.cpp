// Xlib's handlers are the process's, not a connection's, so what they record is file-static too.
// Xlib calls them on the thread of the call that failed: SDL's video calls it from the main
// thread only.
#include "frontends/window/x11_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <array>
#include <cstdio>

#include "frontends/keyboard/shown_text.h"

namespace frontends::window {
namespace {

struct Seen {
  Display* survived = nullptr;  // the connection whose loss is survived
  Window window = 0;            // the window watched for its destruction
  bool destroyed = false;
  std::string lost;     // the words for the connection lost, once it is
  std::string refused;  // the words for the first request the server refused
};
Seen g_seen;

std::string display_words(Display* display) {
  return "the X display " + keyboard::in_quotes(DisplayString(display));
}

std::string lost_words(Display* display) {
  return "the window's connection to " + display_words(display) +
         " was lost (the window was killed, or the server ended)";
}

// Xlib goes on to the connection's exit handler once this returns.
int on_io_error(Display* display) {
  if (g_seen.lost.empty()) g_seen.lost = lost_words(display);
  // Without an exit handler of ours the process ends when this returns: the line is said here.
  if (display != g_seen.survived)
    std::fputs(("rings: " + lost_words(display) + "\n").c_str(), stderr);
  return 0;
}

// Xlib leaves the display locked for the thread that would end the process (its atexit handlers
// may still use it); the run goes on, so the lock is given back.
void on_connection_lost(Display* display, void*) { XUnlockDisplay(display); }

int on_error(Display* display, XErrorEvent* error) {
  if (g_seen.refused.empty()) {
    std::array<char, 160> text{};
    XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
    g_seen.refused = display_words(display) +
                     " refused a request for the window: " + keyboard::escape_controls(text.data());
  }
  return 0;
}

}  // namespace

void catch_x_errors() {
  XSetErrorHandler(on_error);
  XSetIOErrorHandler(on_io_error);
}

void watch_x_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  g_seen.survived = info.info.x11.display;
  g_seen.window = info.info.x11.window;
  XSetIOErrorExitHandler(info.info.x11.display, on_connection_lost, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool note_x_event(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == g_seen.window) g_seen.destroyed = true;
  return g_seen.destroyed;
}

bool wait_for_x_connection(int wait_ms) {
  if (g_seen.survived == nullptr) return false;
  pollfd p{ConnectionNumber(g_seen.survived), POLLIN, 0};
  ::poll(&p, 1, wait_ms);
  return true;
}

std::string x_loss() {
  if (g_seen.destroyed) return "the window was destroyed by another X client";
  return g_seen.lost.empty() ? g_seen.refused : g_seen.lost;
}

bool x_connection_lost() { return !g_seen.lost.empty(); }

}  // namespace frontends::window
