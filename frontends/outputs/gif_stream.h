// An animated GIF written frame by frame as the run goes: each frame is cropped to what changed
// since the one before, what did not change in the crop left transparent where that compresses
// better, and shown for the time until the next one (a time longer than a frame's
// delay can hold, 655.35 s, goes on in frames that change nothing). Memory stays bounded: only
// the frame on screen and the one waiting for its delay are held.
#ifndef FRONTENDS_OUTPUTS_GIF_STREAM_H_
#define FRONTENDS_OUTPUTS_GIF_STREAM_H_

#include <memory>
#include <string>

#include "frontends/outputs/atomic_file.h"
#include "frontends/outputs/picture_codecs.h"
#include "platform/indexed_image.h"

namespace frontends::outputs {

// The frames are encoded by the pictures module (picture_codecs.h); when it cannot be loaded,
// open() fails with the line that names it.
class GifStream {
 public:
  GifStream() = default;
  GifStream(const GifStream&) = delete;
  GifStream& operator=(const GifStream&) = delete;

  // Opens `path` for the recording (atomic_file.h: nothing is seen under the name before
  // close()). On failure returns false with "cannot write PATH: why".
  bool open(const std::string& path, std::string* error);
  // The canvas is width x height. REQUIRES: open() succeeded, no add() yet.
  void set_canvas(int width, int height) { encoder_->set_canvas(width, height); }
  // The screen as it looks from `seconds` on (times only grow). Images smaller than the canvas
  // sit at its top left, the rest black. Pixel values must be below the palette's size (<= 256).
  void add(const platform::IndexedImage& image, double seconds) {
    if (encoder_) encoder_->add(image, seconds);
  }
  // A frame could not be written; close() says why, and nothing more is written.
  bool failed() const { return encoder_ && encoder_->failed(); }
  // Writes the last frame, shown for at least a second, and completes the file under its
  // final name. On failure returns false with "cannot write PATH: why", and no file is left.
  // REQUIRES: open() succeeded; once only.
  bool close(double seconds, std::string* error);

 private:
  AtomicFile file_;
  std::unique_ptr<GifEncoder> encoder_;  // closed before the file is
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_GIF_STREAM_H_
