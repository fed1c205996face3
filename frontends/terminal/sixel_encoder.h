// Indexed pictures as sixel images, each colour the nearest a register holds (whole percent of
// full scale, so 55h shows as 84 and AAh as 171): in each band of six rows the colour most
// used is painted solid first and the others are drawn over it, which keeps the output small.
#ifndef FRONTENDS_TERMINAL_SIXEL_ENCODER_H_
#define FRONTENDS_TERMINAL_SIXEL_ENCODER_H_

#include <string>

#include "frontends/picture/damage.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

// The DCS sixel string for `rect` of `image` (REQUIRES: inside it), every `scale_down`-th pixel
// in each direction; a block of pixels shows a drawn (non-zero) colour when it has one, so thin
// lines survive the scaling.
std::string encode_sixel(const platform::IndexedImage& image, const picture::PixelRect& rect,
                         int scale_down);

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_SIXEL_ENCODER_H_
