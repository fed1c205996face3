// Animated GIFs encoded with giflib into a stream, frame by frame (gif_stream.h has the rules of
// the frames and looks after the file).
#ifndef FRONTENDS_OUTPUTS_GIF_ENCODER_H_
#define FRONTENDS_OUTPUTS_GIF_ENCODER_H_

#include <cstdio>
#include <memory>
#include <string>

#include "frontends/outputs/picture_codecs.h"

namespace frontends::outputs {

// A GIF into `file`; nullptr with giflib's reason in `*error`.
std::unique_ptr<GifEncoder> open_gif_with_giflib(std::FILE* file, std::string* error);

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_GIF_ENCODER_H_
