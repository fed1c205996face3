// The pictures module (pictures.so): libpng's and giflib's encoders behind the one entry the
// program looks up (picture_codecs.h). Everything else in the module is local to it.
#include <type_traits>

#include "frontends/outputs/library_codecs.h"
#include "frontends/outputs/picture_codecs.h"

extern "C" __attribute__((visibility("default"))) frontends::outputs::PictureCodecs*
rings_picture_codecs() {
  return &frontends::outputs::library_codecs();
}
static_assert(
    std::is_same_v<decltype(&rings_picture_codecs), frontends::outputs::GetPictureCodecs>);
