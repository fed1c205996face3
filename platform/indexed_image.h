// platform/indexed_image.h
// A picture of the screen as palette indices plus the palette: what screenshots and recordings
// are made from.
#ifndef PLATFORM_INDEXED_IMAGE_H_
#define PLATFORM_INDEXED_IMAGE_H_

#include <cstdint>
#include <vector>

namespace platform {

struct Rgb8 {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major palette indices, width * height of them
  std::vector<Rgb8> palette;
};

}  // namespace platform

#endif  // PLATFORM_INDEXED_IMAGE_H_
