// frontends/outputs/png_file.cpp
// The image checked, then encoded by the pictures module's codecs, through AtomicFile or into
// memory.
#include "frontends/outputs/png_file.h"

#include <algorithm>
#include <cstddef>

#include "frontends/outputs/picture_codecs.h"

namespace frontends::outputs {
namespace {

// One message string runs through both encoders: check_image fills it or leaves it empty, and
// picture_codecs is asked only when it is empty. A null codec pointer therefore means a bad image
// or a module that did not load, and the message already says which. write_png ends in commit or
// abandon, so the file is settled whichever way it returns.
constexpr std::size_t kMaxColours = 256;

// Returns what makes `image` unwritable, or "" when it is fine.
std::string check_image(const platform::IndexedImage& image) {
  if (image.width <= 0 || image.height <= 0) {
    return "image is " + std::to_string(image.width) + " x " + std::to_string(image.height);
  }
  // Each side is widened before multiplying, since 65536 * 65536 overflows an int. The sign test
  // above keeps a negative side from becoming a huge size_t.
  std::size_t expected =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.pixels.size() != expected) {
    return "image has " + std::to_string(image.pixels.size()) + " pixels, expected " +
           std::to_string(expected);
  }
  if (image.palette.empty() || image.palette.size() > kMaxColours) {
    return "palette has " + std::to_string(image.palette.size()) + " colours (1 to 256 allowed)";
  }
  // The checks above leave at least one pixel, so the iterator can be dereferenced. With 16
  // colours a highest index of 15 passes and 16 fails.
  auto highest = std::max_element(image.pixels.begin(), image.pixels.end());
  if (*highest >= image.palette.size()) {
    return "pixel uses colour " + std::to_string(*highest) + " of a " +
           std::to_string(image.palette.size()) + "-colour palette";
  }
  return "";
}

}  // namespace

bool can_write_png(AtomicFile& file, std::string* error) {
  std::string why;
  // On success the file is left untouched, still open for the later write_png.
  return picture_codecs(&why) != nullptr || file.abandon(why, error);
}

std::optional<std::vector<std::uint8_t>> encode_png(const platform::IndexedImage& image,
                                                    std::string* error) {
  std::string message = check_image(image);
  PictureCodecs* codecs = message.empty() ? picture_codecs(&message) : nullptr;
  std::vector<std::uint8_t> bytes;
  if (codecs == nullptr || !codecs->encode_png(image, nullptr, &bytes, &message)) {
    if (error != nullptr) *error = "cannot encode the picture: " + message;
    return std::nullopt;
  }
  return bytes;
}

bool write_png(AtomicFile& file, const platform::IndexedImage& image, std::string* error) {
  std::string message = check_image(image);
  PictureCodecs* codecs = message.empty() ? picture_codecs(&message) : nullptr;
  if (codecs == nullptr || !codecs->encode_png(image, file.stream(), nullptr, &message)) {
    return file.abandon(message, error);  // a partial temporary file is removed
  }
  return file.commit(error);
}

}  // namespace frontends::outputs
