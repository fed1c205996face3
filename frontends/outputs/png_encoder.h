// Palette PNGs encoded with libpng, into a stream or into memory; png_file.h checks the image and
// looks after the file.
#ifndef FRONTENDS_OUTPUTS_PNG_ENCODER_H_
#define FRONTENDS_OUTPUTS_PNG_ENCODER_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

namespace frontends::outputs {

// `image` as a palette PNG (4 bits a pixel when the palette has at most 16 colours, else 8) into
// `file`, or at the end of `memory` compressed for speed; on failure returns false with libpng's
// reason, or the system's for a failed write, in `*why`.
// REQUIRES: exactly one of `file` and `memory`; an image write_png accepts.
bool encode_png_with_libpng(const platform::IndexedImage& image, std::FILE* file,
                            std::vector<std::uint8_t>* memory, std::string* why);

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_PNG_ENCODER_H_
