// The recording's file around the pictures module's GIF encoder.
#include "frontends/outputs/gif_stream.h"

#include <cassert>

namespace frontends::outputs {

// Ties the encoder to an atomic file's stream: a codecs module that does not load and an encoder
// that does not open both end in abandon(), with the reason in `why`.
bool GifStream::open(const std::string& path, std::string* error) {
  if (!file_.open(path, error)) return false;
  std::string why;
  PictureCodecs* codecs = picture_codecs(&why);
  if (codecs != nullptr) encoder_ = codecs->open_gif(file_.stream(), &why);
  return encoder_ != nullptr || file_.abandon(why, error);
}

bool GifStream::close(double seconds, std::string* error) {
  assert(encoder_ != nullptr);
  std::string why;
  // The GIF must be ended before the commit.
  if (!encoder_->close(seconds, &why)) return file_.abandon(why, error);
  return file_.commit(error);
}

}  // namespace frontends::outputs
