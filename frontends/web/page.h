// The page around the program: what the host asks of the browser side (the canvas, the keys the
// user typed, the bell, the trace, the end of the run). Implemented in JavaScript
// (page_library.js).
#ifndef FRONTENDS_WEB_PAGE_H_
#define FRONTENDS_WEB_PAGE_H_

#include <cstdint>

extern "C" {

// How the page frames the text stage: with square pixels (1), or filling the monitor's 4:3
// frame as the graphics stage does (0).
void page_frame(int square_pixels);
// Paints `width` x `height` RGBA pixels at (`x`, `y`) of a picture of `picture_width` x
// `picture_height`: the screen as shown, with the blinking text cursor drawn in. A picture of a
// new size is painted whole first.
void page_show(const std::uint8_t* rgba, int picture_width, int picture_height, int x, int y,
               int width, int height);
// The screen as it is, without the cursor (what a screenshot shows): `width` x `height` palette
// indices and the palette's RGB triples. The page reads them only when it needs them, until the
// next call; page_keep_final copies them at once, as the run's screenshot: the screen just
// before the display is put back.
void page_screen(const std::uint8_t* indices, int width, int height, const std::uint8_t* rgb);
void page_keep_final(const std::uint8_t* indices, int width, int height, const std::uint8_t* rgb);
// Takes the oldest key event the user made (a press, or the release of an Alt key): its
// KeyboardEvent.code and .key as UTF-8 into the buffers, its modifiers as bits (1 Shift, 2 Ctrl,
// 4 Alt, 8 AltGraph, 16 CapsLock, 32 NumLock) and 64 for a release; or 128 for a keystroke of a
// run the page replays, with its scan code in bits 8-15 and its character code in bits 16-23.
// Returns -1 when there is none.
int page_take_key(char* code, int code_size, char* key, int key_size);
// What the program waits for: 0 nothing (it draws, or goes on), 1 the next key of the answer,
// 2 any key.
void page_waiting(int why);
void page_trace_line(const char* line, int length);
void page_bell();
// The clock reading of a run the page replays, in hundredths after midnight; -1 when it has
// none (the run reads its own clock).
int page_clock_reading();
// Milliseconds since the page started, as performance.now() counts them.
double page_now_ms();
// Lets the browser run (paint, deliver events) and comes back as soon as it has: no timer delay.
void page_yield();
// Lets the browser run until the user makes a key event, or for `ms` milliseconds if that is
// sooner (for ever when `ms` is negative).
void page_wait(int ms);
// The run is over with `status`; what it wrote on standard error the page already has.
void page_ended(int status);
}

#endif  // FRONTENDS_WEB_PAGE_H_
