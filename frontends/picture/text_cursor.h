// The hardware text cursor drawn into a picture of the text page: the scan lines of its shape,
// in the colour of the character under it, as a PC's adapter draws it in its "on" phase.
#ifndef FRONTENDS_PICTURE_TEXT_CURSOR_H_
#define FRONTENDS_PICTURE_TEXT_CURSOR_H_

#include <cstdint>

#include "platform/display.h"
#include "platform/indexed_image.h"

namespace frontends::picture {

// A PC's cursor is on for 8 frames of 60 Hz and off for the next 8.
inline constexpr std::uint64_t kCursorBlinkMs = 8 * 1000 / 60;

// True when the display shows a cursor at all: a text mode with a visible shape.
bool text_cursor_shown(const platform::Display& display);
// Draws the cursor into `image`, made by platform::screen_image from `display`.
void draw_text_cursor(const platform::Display& display, platform::IndexedImage& image);

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_TEXT_CURSOR_H_
