// The page around the program: what the host asks of the browser side (the canvas, the keys the
// user typed, the bell, the trace, the end of the run). Implemented in JavaScript
// (page_library.js).
#ifndef FRONTENDS_WEB_PAGE_H_
#define FRONTENDS_WEB_PAGE_H_

#include <cstdint>

extern "C" {

// Paints `width` x `height` RGBA pixels on the canvas. `is_screen`: this is the screen itself (what
// a screenshot shows); otherwise the screen with the blinking text cursor drawn in.
void page_show(const std::uint8_t* rgba, int width, int height, int is_screen);
// Keeps the picture the run's screenshot is: the screen just before the display is put back.
void page_keep_final(const std::uint8_t* rgba, int width, int height);
// Takes the oldest key event the user made (a press, or the release of an Alt key): its
// KeyboardEvent.code and .key as UTF-8 into the buffers, its modifiers as bits (1 Shift, 2 Ctrl,
// 4 Alt, 8 AltGraph, 16 CapsLock, 32 NumLock) and 64 for a release.
// Returns -1 when there is none.
int page_take_key(char* code, int code_size, char* key, int key_size);
// The program waits for a key press (1) or goes on (0).
void page_waiting(int waiting);
// Whether the page keeps the trace; only then are its lines made.
int page_tracing();
void page_trace_line(const char* line, int length);
void page_bell();
// Milliseconds since the page started, as performance.now() counts them.
double page_now_ms();
// Lets the browser run (paint, deliver events) and comes back as soon as it has: no timer delay.
void page_yield();
// Lets the browser run for about `ms` milliseconds.
void page_sleep(int ms);
// The run is over with `status`; what it wrote on standard error the page already has.
void page_ended(int status);
}

#endif  // FRONTENDS_WEB_PAGE_H_
