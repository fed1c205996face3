// An animated GIF written frame by frame as the run goes: each frame is cropped to what changed
// since the one before, what did not change in the crop left transparent where that compresses
// better, and shown for the time until the next one (a time longer than a frame's
// delay can hold, 655.35 s, goes on in frames that change nothing). Memory stays bounded: only
// the frame on screen and the one waiting for its delay are held.
#ifndef FRONTENDS_OUTPUTS_GIF_STREAM_H_
#define FRONTENDS_OUTPUTS_GIF_STREAM_H_

#include <memory>
#include <optional>
#include <string>

#include "frontends/outputs/atomic_file.h"
#include "frontends/picture/damage.h"
#include "platform/indexed_image.h"

struct GifFileType;
struct ColorMapObject;

namespace frontends::outputs {

struct GifOutput;

class GifStream {
 public:
  GifStream();
  ~GifStream();
  GifStream(const GifStream&) = delete;
  GifStream& operator=(const GifStream&) = delete;

  // Opens `path` for the recording (atomic_file.h: nothing is seen under the name before
  // close()). On failure returns false with "cannot write PATH: why".
  bool open(const std::string& path, std::string* error);
  // The canvas is width x height. REQUIRES: before the first add().
  void set_canvas(int width, int height);
  // The screen as it looks from `seconds` on (times only grow). Images smaller than the canvas
  // sit at its top left, the rest black. Pixel values must be below the palette's size (<= 256).
  void add(const platform::IndexedImage& image, double seconds);
  // A frame could not be written; close() says why, and nothing more is written.
  bool failed() const { return failed_; }
  // Writes the last frame, shown for at least a second, and completes the file under its
  // final name. On failure returns false with "cannot write PATH: why", and no file is left.
  // REQUIRES: open() succeeded; once only.
  bool close(double seconds, std::string* error);

 private:
  struct Frame {
    platform::IndexedImage canvas;  // full canvas
    double seconds = 0;
  };
  platform::IndexedImage on_canvas(const platform::IndexedImage& image) const;
  bool write_frame(const Frame& frame, double until);
  // The colour in which `box`'s unchanged pixels are written, transparent, so that they join one
  // colour's runs: the commonest of them that no changed pixel takes on (else the runs of pixels
  // changed to it would break), when it makes fewer runs than none; else NO_TRANSPARENT_COLOR.
  int transparent_colour(const platform::IndexedImage& canvas, const picture::PixelRect& box) const;
  // The runs of one code along the rows of `box` as written with `transparent`.
  int runs(const platform::IndexedImage& canvas, const picture::PixelRect& box,
           int transparent) const;
  // The code written for the pixel `i` of `canvas`: `transparent` where the file shows it already.
  int written(const platform::IndexedImage& canvas, std::size_t i, int transparent) const;
  // Calls `f` with the index of each pixel of `box`, row by row.
  template <typename F>
  void for_each_pixel(const picture::PixelRect& box, F f) const;
  // One image of `canvas`: the part `box`, shown for `delay` hundredths, in the colours of `map`
  // (the global ones when null). With a colour `transparent` (or NO_TRANSPARENT_COLOR), the
  // pixels the file already shows are written in it, so they are left as they are: longer runs
  // of one code than the picture under a line has.
  bool put_frame(const platform::IndexedImage& canvas, const picture::PixelRect& box, int delay,
                 const ColorMapObject* map, int transparent);

  AtomicFile file_;
  std::unique_ptr<GifOutput> output_;  // where giflib writes, and the first write error
  GifFileType* gif_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  platform::IndexedImage shown_;  // what the file shows after the frames written so far
  std::optional<Frame> pending_;  // waits for its delay, known when the next frame arrives
  bool failed_ = false;
  int failure_ = 0;  // giflib's code for the failed frame
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_GIF_STREAM_H_
