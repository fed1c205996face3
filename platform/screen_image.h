// The display as an indexed image: mode 12h as its 640 x 480 colour numbers, a text mode as its
// cells drawn with the font; the palette is the DAC colours the palette registers select.
#ifndef PLATFORM_SCREEN_IMAGE_H_
#define PLATFORM_SCREEN_IMAGE_H_

#include "platform/display.h"
#include "platform/indexed_image.h"

namespace platform {

// The colour that colour number `c` (0-15) shows: the DAC colour its palette register selects,
// each level 0-63 on the 0-255 scale.
Rgb8 shown_colour(const Display& display, int c);
IndexedImage screen_image(const Display& display);

}  // namespace platform

#endif  // PLATFORM_SCREEN_IMAGE_H_
