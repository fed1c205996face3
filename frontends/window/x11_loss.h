// The window taken away through X: destroyed by another client, its connection killed (xkill,
// `xdotool windowkill`), the X server gone. Xlib's own handlers would print their text and end
// the process on the spot (it calls exit() after an I/O error unless the handler never returns);
// these record what happened and return, so that the run ends its own way: the window host sees
// the loss in the window's events and leaves as by the close button, with a line of ours.
//
// On a lost connection Xlib marks the display broken, and every later call on it returns at once
// without a byte sent: SDL may go on calling it. Only a connection whose loss is survived
// (watch_x_window) is so; SDL opens a second one, for waking its event wait from other threads,
// that cannot be reached: it must not be closed once the server is gone (SDL's video is then
// left as it is), and a loss on it, or on a connection before the window opens, still ends the
// process through Xlib, with our line instead of Xlib's.
#ifndef FRONTENDS_WINDOW_X11_LOSS_H_
#define FRONTENDS_WINDOW_X11_LOSS_H_

#include <SDL_events.h>
#include <SDL_video.h>

#include <string>

namespace frontends::window {

// Puts the process's Xlib error handlers in place. Before SDL's video starts, so that the one SDL
// puts in front of them hands on every error it does not expect, and puts them back as it ends.
void catch_x_errors();

// On SDL's X11 driver, makes the loss of `window`'s connection survivable and has the window's
// destruction come as an event (SDL_SYSWMEVENT); nothing on other drivers.
void watch_x_window(SDL_Window* window);

// Notes the watched window's destruction when `event` tells of it; whether it did.
bool note_x_event(const SDL_Event& event);

// Waits at most `wait_ms` for the watched connection to have something to read (or a signal);
// false, at once, when no connection is watched. For the event waits on X: SDL's own wait wakes
// itself through its second connection whenever an event is queued meanwhile, and that write
// to a server just gone ends the process.
bool wait_for_x_connection(int wait_ms);

// What took the window away from the X side, in a few words for a message; empty while nothing
// has: the window destroyed, the connection lost, or a request for the window that the server
// refused (the first of these that happened, in that order).
std::string x_loss();

// Whether the connection was lost.
bool x_connection_lost();

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_X11_LOSS_H_
