// The tests' codecs: libpng's and giflib's, linked into the test itself.
#include "frontends/outputs/library_codecs.h"
#include "frontends/outputs/picture_codecs.h"

namespace frontends::outputs {

PictureCodecs* picture_codecs(std::string*) { return &library_codecs(); }

}  // namespace frontends::outputs
