// GIF encoding with giflib: a global colour map from the first frame, a local one for frames
// whose palette differs, a graphics control block with each frame's delay, and a loop extension.
#include "frontends/outputs/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/picture/damage.h"

namespace frontends::outputs {
namespace {

// giflib's output goes through here, so that the reason of a failed write is kept: giflib itself
// only learns that fewer bytes were written.
struct GifOutput {
  std::FILE* file = nullptr;
  int write_error = 0;  // errno of the first failed write
};

int write_to_file(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<GifOutput*>(gif->UserData);
  const std::size_t n = std::fwrite(data, 1, static_cast<std::size_t>(length), out->file);
  if (n < static_cast<std::size_t>(length) && out->write_error == 0)
    out->write_error = errno != 0 ? errno : EIO;
  return static_cast<int>(n);
}

// The longest delay a frame holds, in hundredths of a second.
constexpr int kLongestDelay = 65535;

// giflib has no text for some of its codes (0 among them).
std::string gif_error_text(int code) {
  if (code == E_GIF_ERR_NOT_ENOUGH_MEM) return "out of memory";
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "GIF error " + std::to_string(code);
}

struct ColourMap {
  explicit ColourMap(const std::vector<platform::Rgb8>& palette) {
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size() && i < colours.size(); ++i) {
      colours[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
    }
    const int size = palette.size() <= 16 ? 16 : 256;
    map = GifMakeMapObject(size, colours.data());
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* map;
};

bool put_loop_extension(GifFileType* gif) {
  static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kName, kName) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The frames as gif_stream.h describes them, into the stream giflib writes through.
class GiflibEncoder : public GifEncoder {
 public:
  explicit GiflibEncoder(std::FILE* file) : output_{file, 0} {}
  ~GiflibEncoder() override;
  GiflibEncoder(const GiflibEncoder&) = delete;
  GiflibEncoder& operator=(const GiflibEncoder&) = delete;

  // Starts the GIF; false with giflib's reason when it cannot.
  bool open(std::string* error);
  void set_canvas(int width, int height) override;
  void add(const platform::IndexedImage& image, double seconds) override;
  bool failed() const override { return failed_; }
  bool close(double seconds, std::string* why) override;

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

  GifOutput output_;  // where giflib writes, and the first write error
  GifFileType* gif_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  platform::IndexedImage shown_;  // what the file shows after the frames written so far
  std::optional<Frame> pending_;  // waits for its delay, known when the next frame arrives
  bool failed_ = false;
  int failure_ = 0;  // giflib's code for the failed frame
};

GiflibEncoder::~GiflibEncoder() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

bool GiflibEncoder::open(std::string* error) {
  int code = 0;
  gif_ = EGifOpen(&output_, write_to_file, &code);
  if (gif_ == nullptr) {
    *error = gif_error_text(code);
    return false;
  }
  EGifSetGifVersion(gif_, true);  // frame delays need GIF89a
  return true;
}

void GiflibEncoder::set_canvas(int width, int height) {
  width_ = width;
  height_ = height;
}

platform::IndexedImage GiflibEncoder::on_canvas(const platform::IndexedImage& image) const {
  platform::IndexedImage canvas;
  canvas.width = width_;
  canvas.height = height_;
  canvas.palette = image.palette;
  canvas.pixels.assign(static_cast<std::size_t>(width_ * height_), 0);
  const int w = std::min(width_, image.width);
  for (int y = 0; y < std::min(height_, image.height); ++y) {
    const auto from = image.pixels.begin() + y * image.width;
    std::copy(from, from + w, canvas.pixels.begin() + y * width_);
  }
  return canvas;
}

void GiflibEncoder::add(const platform::IndexedImage& image, double seconds) {
  if (gif_ == nullptr || failed_) return;
  Frame next{on_canvas(image), seconds};
  if (pending_) {
    if (pending_->canvas.pixels == next.canvas.pixels &&
        pending_->canvas.palette == next.canvas.palette) {
      return;  // nothing changed: the pending frame just stays longer
    }
    failed_ = !write_frame(*pending_, seconds);
    if (failed_) failure_ = gif_->Error;
  }
  pending_ = std::move(next);
}

bool GiflibEncoder::write_frame(const Frame& frame, double until) {
  const bool first = shown_.pixels.empty();
  if (first) {
    ColourMap global(frame.canvas.palette);
    if (EGifPutScreenDesc(gif_, width_, height_, 8, 0, global.map) != GIF_OK) return false;
    if (!put_loop_extension(gif_)) return false;
    shown_ = frame.canvas;
    shown_.pixels.assign(frame.canvas.pixels.size(), 0xFF);  // differs everywhere
  }
  // A new palette recolours the whole screen; otherwise only what changed is written, and a frame
  // that only waits writes the top-left pixel.
  const bool new_palette = !first && frame.canvas.palette != shown_.palette;
  const picture::PixelRect box =
      new_palette
          ? picture::PixelRect{0, 0, width_, height_}
          : picture::changed_bounds(shown_, frame.canvas).value_or(picture::PixelRect{0, 0, 1, 1});
  std::optional<ColourMap> local;
  if (new_palette) local.emplace(frame.canvas.palette);
  const int delay = std::max(1, static_cast<int>(std::lround((until - frame.seconds) * 100)));
  const int transparent =
      first || new_palette ? NO_TRANSPARENT_COLOR : transparent_colour(frame.canvas, box);
  if (!put_frame(frame.canvas, box, std::min(delay, kLongestDelay), local ? local->map : nullptr,
                 transparent)) {
    return false;
  }
  shown_ = frame.canvas;
  // The rest of a longer delay: the top-left pixel again, transparent, so nothing changes.
  for (int rest = delay - kLongestDelay; rest > 0; rest -= kLongestDelay) {
    if (!put_frame(frame.canvas, picture::PixelRect{0, 0, 1, 1}, std::min(rest, kLongestDelay),
                   nullptr, frame.canvas.pixels.front())) {
      return false;
    }
  }
  return true;
}

template <typename F>
void GiflibEncoder::for_each_pixel(const picture::PixelRect& box, F f) const {
  for (int y = box.y; y < box.y + box.height; ++y) {
    const auto start = static_cast<std::size_t>(y * width_ + box.x);
    for (std::size_t i = start; i < start + static_cast<std::size_t>(box.width); ++i) f(i);
  }
}

int GiflibEncoder::written(const platform::IndexedImage& canvas, std::size_t i,
                           int transparent) const {
  const std::uint8_t c = canvas.pixels[i];
  return transparent != NO_TRANSPARENT_COLOR && c == shown_.pixels[i] ? transparent : c;
}

int GiflibEncoder::transparent_colour(const platform::IndexedImage& canvas,
                                      const picture::PixelRect& box) const {
  std::array<int, 256> kept{};  // -1: a changed pixel takes the colour on
  for_each_pixel(box, [&](std::size_t i) {
    const std::uint8_t c = canvas.pixels[i];
    if (c != shown_.pixels[i]) {
      kept[c] = -1;
    } else if (kept[c] >= 0) {
      ++kept[c];
    }
  });
  const auto* const most = std::max_element(kept.begin(), kept.end());
  if (*most <= 0) return NO_TRANSPARENT_COLOR;
  const int colour = static_cast<int>(most - kept.begin());
  return runs(canvas, box, colour) < runs(canvas, box, NO_TRANSPARENT_COLOR) ? colour
                                                                             : NO_TRANSPARENT_COLOR;
}

int GiflibEncoder::runs(const platform::IndexedImage& canvas, const picture::PixelRect& box,
                        int transparent) const {
  int count = 0;
  int last = -1;
  for_each_pixel(box, [&](std::size_t i) {
    const int code = written(canvas, i, transparent);
    count += code != last ? 1 : 0;
    last = code;
  });
  return count;
}

bool GiflibEncoder::put_frame(const platform::IndexedImage& canvas, const picture::PixelRect& box,
                              int delay, const ColorMapObject* map, int transparent) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.TransparentColor = transparent;
  control.DelayTime = delay;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
  if (EGifPutImageDesc(gif_, box.x, box.y, box.width, box.height, false, map) != GIF_OK) {
    return false;
  }
  std::vector<GifPixelType> line(static_cast<std::size_t>(box.width));
  for (int y = box.y; y < box.y + box.height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y * width_ + box.x);
    for (std::size_t i = 0; i < line.size(); ++i)
      line[i] = static_cast<GifPixelType>(written(canvas, start + i, transparent));
    if (EGifPutLine(gif_, line.data(), box.width) != GIF_OK) return false;
  }
  return true;
}

bool GiflibEncoder::close(double seconds, std::string* why) {
  assert(gif_ != nullptr);
  if (pending_ && !failed_) {
    failed_ = !write_frame(*pending_, std::max(seconds, pending_->seconds + 1.0));
    if (failed_) failure_ = gif_->Error;
  }
  int code = 0;
  const int result = EGifCloseFile(gif_, &code);
  gif_ = nullptr;
  if (output_.write_error != 0) {
    *why = std::strerror(output_.write_error);
  } else if (failed_) {
    *why = gif_error_text(failure_);
  } else if (result != GIF_OK) {
    *why = gif_error_text(code);
  } else {
    return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<GifEncoder> open_gif_with_giflib(std::FILE* file, std::string* error) {
  auto encoder = std::make_unique<GiflibEncoder>(file);
  if (!encoder->open(error)) return nullptr;
  return encoder;
}

}  // namespace frontends::outputs
