// Indexed pictures as sixel images, each colour the nearest a register holds (whole percent of
// full scale, so 55h shows as 84 and AAh as 171): in each band of six rows the colour most
// used is painted solid first and the others are drawn over it, which keeps the output small.
#ifndef FRONTENDS_TERMINAL_SIXEL_ENCODER_H_
#define FRONTENDS_TERMINAL_SIXEL_ENCODER_H_

#include <string>

#include "frontends/picture/damage.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

// The picture's scale in the terminal: each pixel made `up` x `up` pixels, or each block of
// `down` x `down` pixels made one (not both).
struct SixelScale {
  int up = 1;
  int down = 1;
};

// The DCS sixel string for `rect` of `image` (REQUIRES: inside it) at `scale`; scaled down, a
// block of pixels shows a drawn (non-zero) colour when it has one, so thin lines survive.
std::string encode_sixel(const platform::IndexedImage& image, const picture::PixelRect& rect,
                         SixelScale scale);

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_SIXEL_ENCODER_H_
