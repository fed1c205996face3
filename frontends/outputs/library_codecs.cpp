// The two encoders behind the codecs' interface.
#include "frontends/outputs/library_codecs.h"

#include "frontends/outputs/gif_encoder.h"
#include "frontends/outputs/png_encoder.h"

namespace frontends::outputs {
namespace {

// Forwards each call unchanged to the libpng or giflib encoder and holds no state of its own, so
// one object can serve all callers.
class LibraryCodecs : public PictureCodecs {
 public:
  bool encode_png(const platform::IndexedImage& image, std::FILE* file,
                  std::vector<std::uint8_t>* memory, std::string* why) override {
    return encode_png_with_libpng(image, file, memory, why);
  }
  std::unique_ptr<GifEncoder> open_gif(std::FILE* file, std::string* error) override {
    return open_gif_with_giflib(file, error);
  }
};

}  // namespace

// The static is built on the first call; callers borrow it and must not delete it.
PictureCodecs& library_codecs() {
  static LibraryCodecs codecs;
  return codecs;
}

}  // namespace frontends::outputs
