// Scaling, the colour registers, and each band's runs of sixel characters.
#include "frontends/terminal/sixel_encoder.h"

#include <array>
#include <vector>

namespace frontends::terminal {
namespace {

constexpr int kMaxRepeat = 255;  // some terminals take no longer repeat counts

// The picture to encode: `rect` of `image` scaled down.
std::vector<std::uint8_t> shrunk(const platform::IndexedImage& image,
                                 const picture::PixelRect& rect, int scale, int width, int height) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t value = 0;
      for (int dy = 0; dy < scale && value == 0; ++dy) {
        for (int dx = 0; dx < scale && value == 0; ++dx) {
          const int sx = rect.x + x * scale + dx, sy = rect.y + y * scale + dy;
          if (sx < rect.x + rect.width && sy < rect.y + rect.height) {
            value = image.pixels[static_cast<std::size_t>(sy * image.width + sx)];
          }
        }
      }
      out[static_cast<std::size_t>(y * width + x)] = value;
    }
  }
  return out;
}

int percent(std::uint8_t level) { return (level * 100 + 127) / 255; }

void append_run(std::string& out, char c, int count) {
  while (count > 0) {
    const int n = count > kMaxRepeat ? kMaxRepeat : count;
    if (n > 3) {
      out += '!';
      out += std::to_string(n);
      out += c;
    } else {
      out.append(static_cast<std::size_t>(n), c);
    }
    count -= n;
  }
}

// The sixel characters of `colour` across one band: bit k is row k of the band.
void append_colour_row(std::string& out, const std::vector<std::uint8_t>& px, int width,
                       int band_top, int band_rows, std::uint8_t colour) {
  char run_char = 0;
  int run = 0;
  for (int x = 0; x < width; ++x) {
    int bits = 0;
    for (int k = 0; k < band_rows; ++k) {
      if (px[static_cast<std::size_t>((band_top + k) * width + x)] == colour) bits |= 1 << k;
    }
    const char c = static_cast<char>('?' + bits);
    if (c == run_char) {
      ++run;
    } else {
      append_run(out, run_char, run);
      run_char = c;
      run = 1;
    }
  }
  // A run of empty sixels at the end of the row draws nothing: leave it out.
  if (run_char != '?') append_run(out, run_char, run);
}

}  // namespace

std::string encode_sixel(const platform::IndexedImage& image, const picture::PixelRect& rect,
                         SixelScale scale) {
  const int width = (rect.width * scale.up + scale.down - 1) / scale.down;
  const int height = (rect.height * scale.up + scale.down - 1) / scale.down;
  const std::vector<std::uint8_t> px =
      scale.up > 1 ? picture::enlarge(picture::crop(image, rect), scale.up).pixels
                   : shrunk(image, rect, scale.down, width, height);
  // P2 = 1: pixels not painted keep what is there; every pixel is painted anyway.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
  // Only the colours the patch uses: a small patch would otherwise be mostly palette.
  std::array<bool, 256> used{};
  for (std::uint8_t p : px) used[p] = true;
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    if (!used[i]) continue;
    const platform::Rgb8 c = image.palette[i];
    out += '#' + std::to_string(i) + ";2;" + std::to_string(percent(c.r)) + ';' +
           std::to_string(percent(c.g)) + ';' + std::to_string(percent(c.b));
  }
  for (int top = 0; top < height; top += 6) {
    const int rows = height - top < 6 ? height - top : 6;
    std::array<int, 256> count{};
    for (int y = top; y < top + rows; ++y) {
      for (int x = 0; x < width; ++x) ++count[px[static_cast<std::size_t>(y * width + x)]];
    }
    std::uint8_t main = 0;
    for (std::size_t c = 0; c < count.size(); ++c) {
      if (count[c] > count[main]) main = static_cast<std::uint8_t>(c);
    }
    out += '#' + std::to_string(main);
    append_run(out, static_cast<char>('?' + (1 << rows) - 1), width);
    for (std::size_t c = 0; c < count.size(); ++c) {
      if (count[c] == 0 || c == main) continue;
      out += "$#" + std::to_string(c);
      append_colour_row(out, px, width, top, rows, static_cast<std::uint8_t>(c));
    }
    out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace frontends::terminal
