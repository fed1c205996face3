// The codecs on libpng (png_encoder.h) and giflib (gif_encoder.h): the pictures module's, and
// the tests'.
#ifndef FRONTENDS_OUTPUTS_LIBRARY_CODECS_H_
#define FRONTENDS_OUTPUTS_LIBRARY_CODECS_H_

#include "frontends/outputs/picture_codecs.h"

namespace frontends::outputs {

// One for the process, never destroyed before its end.
PictureCodecs& library_codecs();

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_LIBRARY_CODECS_H_
