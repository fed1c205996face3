// Test helpers: a picture with a pixel of every colour in many places, for checks of what is
// kept or changed; the blank picture of mode 12h in the PC's own colours.
#ifndef FRONTENDS_PICTURE_STRIPES_TEST_H_
#define FRONTENDS_PICTURE_STRIPES_TEST_H_

#include <cstdint>

#include "platform/indexed_image.h"
#include "platform/screen_image.h"
#include "platform/video_bios.h"

namespace frontends::picture {

// A test picture: diagonal stripes in all 16 colours over a background of colour 0, with a
// single-pixel dot of colour 15, a size that is not a multiple of six rows.
inline platform::IndexedImage stripes(int width, int height) {
  platform::IndexedImage image{width, height, {}, {}};
  for (int c = 0; c < 16; ++c) {
    image.palette.push_back(platform::Rgb8{static_cast<std::uint8_t>(c * 17),
                                           static_cast<std::uint8_t>(255 - c * 13),
                                           static_cast<std::uint8_t>((c * 85) % 256)});
  }
  image.pixels.assign(static_cast<std::size_t>(width * height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((x + y) % 7 < 3)
        image.pixels[static_cast<std::size_t>(y * width + x)] =
            static_cast<std::uint8_t>((x / 5 + y / 3) % 16);
    }
  }
  image.pixels[static_cast<std::size_t>(width + 2)] = 15;
  return image;
}

// Mode 12h just set: every pixel colour 0, the palette the PC's 16 colours.
inline platform::IndexedImage pc_picture() {
  platform::VideoBios bios(platform::Adapter::vga, platform::VideoMode{});
  bios.set_video_mode({platform::kGraphicsMode, 80, 30});
  return platform::screen_image(bios.display());
}

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_STRIPES_TEST_H_
