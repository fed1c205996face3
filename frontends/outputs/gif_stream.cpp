// GIF encoding with giflib: a global colour map from the first frame, a local one for frames
// whose palette differs, a graphics control block with each frame's delay, and a loop extension.
#include "frontends/outputs/gif_stream.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "frontends/picture/damage.h"

namespace frontends::outputs {

// giflib's output goes through here, so that the reason of a failed write is kept: giflib itself
// only learns that fewer bytes were written.
struct GifOutput {
  std::FILE* file = nullptr;
  int write_error = 0;  // errno of the first failed write
};

namespace {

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

}  // namespace

GifStream::GifStream() = default;

GifStream::~GifStream() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

bool GifStream::open(const std::string& path, std::string* error) {
  if (!file_.open(path, error)) return false;
  output_ = std::make_unique<GifOutput>(GifOutput{file_.stream(), 0});
  int code = 0;
  gif_ = EGifOpen(output_.get(), write_to_file, &code);
  if (gif_ == nullptr) return file_.abandon(gif_error_text(code), error);
  EGifSetGifVersion(gif_, true);  // frame delays need GIF89a
  return true;
}

void GifStream::set_canvas(int width, int height) {
  width_ = width;
  height_ = height;
}

platform::IndexedImage GifStream::on_canvas(const platform::IndexedImage& image) const {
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

void GifStream::add(const platform::IndexedImage& image, double seconds) {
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

bool GifStream::write_frame(const Frame& frame, double until) {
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
void GifStream::for_each_pixel(const picture::PixelRect& box, F f) const {
  for (int y = box.y; y < box.y + box.height; ++y) {
    const auto start = static_cast<std::size_t>(y * width_ + box.x);
    for (std::size_t i = start; i < start + static_cast<std::size_t>(box.width); ++i) f(i);
  }
}

int GifStream::written(const platform::IndexedImage& canvas, std::size_t i, int transparent) const {
  const std::uint8_t c = canvas.pixels[i];
  return transparent != NO_TRANSPARENT_COLOR && c == shown_.pixels[i] ? transparent : c;
}

int GifStream::transparent_colour(const platform::IndexedImage& canvas,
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

int GifStream::runs(const platform::IndexedImage& canvas, const picture::PixelRect& box,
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

bool GifStream::put_frame(const platform::IndexedImage& canvas, const picture::PixelRect& box,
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

bool GifStream::close(double seconds, std::string* error) {
  assert(gif_ != nullptr);
  if (pending_ && !failed_) {
    failed_ = !write_frame(*pending_, std::max(seconds, pending_->seconds + 1.0));
    if (failed_) failure_ = gif_->Error;
  }
  int code = 0;
  const int result = EGifCloseFile(gif_, &code);
  gif_ = nullptr;
  if (output_->write_error != 0) return file_.abandon(std::strerror(output_->write_error), error);
  if (failed_) return file_.abandon(gif_error_text(failure_), error);
  if (result != GIF_OK) return file_.abandon(gif_error_text(code), error);
  return file_.commit(error);
}

}  // namespace frontends::outputs
