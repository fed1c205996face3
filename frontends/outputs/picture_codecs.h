// The PNG and GIF encoders, libpng's and giflib's, behind an interface of ours. The pictures
// module (lib/rings/pictures.so, pictures_module.cpp) provides them, so that the program links
// neither library, nor zlib, and a run loads them only when it makes a picture: a screenshot, a
// recording, kitty graphics, the window's saved picture. The tests link them instead.
#ifndef FRONTENDS_OUTPUTS_PICTURE_CODECS_H_
#define FRONTENDS_OUTPUTS_PICTURE_CODECS_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

namespace frontends::outputs {

// An animated GIF written frame by frame (gif_stream.h has the rules of its frames).
class GifEncoder {
 public:
  virtual ~GifEncoder() = default;
  // The canvas is width x height. REQUIRES: before the first add().
  virtual void set_canvas(int width, int height) = 0;
  // The screen as it looks from `seconds` on (times only grow).
  virtual void add(const platform::IndexedImage& image, double seconds) = 0;
  // A frame could not be written; nothing more is.
  virtual bool failed() const = 0;
  // Writes the last frame, shown for at least a second, and ends the GIF; on failure returns
  // false with why in `*why`. REQUIRES: once only.
  virtual bool close(double seconds, std::string* why) = 0;
};

class PictureCodecs {
 public:
  virtual ~PictureCodecs() = default;
  // `image` as a palette PNG into `file`, or at the end of `memory` compressed for speed (exactly
  // one of the two is given); on failure returns false with why in `*why`.
  // REQUIRES: an image write_png accepts.
  virtual bool encode_png(const platform::IndexedImage& image, std::FILE* file,
                          std::vector<std::uint8_t>* memory, std::string* why) = 0;
  // A GIF into `file`; nullptr with why in `*error`.
  virtual std::unique_ptr<GifEncoder> open_gif(std::FILE* file, std::string* error) = 0;
};

// The codecs, loaded on the first call and kept to the end of the process; nullptr with one line
// naming the module, or the library it needs, that could not be loaded. The program's comes
// from the module (picture_codecs_module.cpp), the tests' are linked (picture_codecs_linked.cpp).
PictureCodecs* picture_codecs(std::string* error);

// The module's file and its one entry, of type GetPictureCodecs: the module's own codecs, which
// live as long as it does.
inline constexpr const char* kPicturesModule = "pictures.so";
inline constexpr const char* kPicturesEntry = "rings_picture_codecs";
using GetPictureCodecs = PictureCodecs* (*)();

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_PICTURE_CODECS_H_
