// Pictures of small screen areas as text, for tests: one character a pixel, '.' for colour 0,
// '0'-'9' and 'a'-'f' for the others, rows joined by newlines.
#ifndef TEST_SUPPORT_ASCII_PIXELS_H_
#define TEST_SUPPORT_ASCII_PIXELS_H_

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace test_support {

// The area of `width` x `height` pixels with its top left corner at (left, top).
inline std::string ascii_pixels(const platform::Display& d, int left, int top, int width,
                                int height) {
  static constexpr char kDigits[] = ".123456789abcdef";
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) text += kDigits[d.pixel(x, y) & 15];
    text += '\n';
  }
  return text;
}

// The area at the top left corner, `width` pixels wide and as many rows high as `picture` has
// lines: what to compare with `picture`.
inline std::string top_left_pixels(const platform::Display& d, int width,
                                   std::string_view picture) {
  const auto height = std::count(picture.begin(), picture.end(), '\n');
  return ascii_pixels(d, 0, 0, width, static_cast<int>(height));
}

// The number of pixels not of colour 0.
inline int lit_pixels(const platform::Display& d) {
  int n = 0;
  for (const auto p : d.pixels) n += p != 0 ? 1 : 0;
  return n;
}

}  // namespace test_support

#endif  // TEST_SUPPORT_ASCII_PIXELS_H_
