// Test helper: a picture decoded by ImageMagick, to check what our encoders produce against an
// independent decoder.
#ifndef FRONTENDS_TERMINAL_IMAGE_CHECK_TEST_H_
#define FRONTENDS_TERMINAL_IMAGE_CHECK_TEST_H_

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/picture/stripes_test.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

using picture::stripes;

// Base64 decoded; other characters are skipped.
inline std::string unbase64(std::string_view text) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    if (v < 0) continue;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

// `bytes` decoded by ImageMagick as FORMAT: 3 bytes a pixel, empty on failure.
inline std::vector<std::uint8_t> decode_with_convert(const std::string& bytes,
                                                     const std::string& format) {
  char path[] = "/tmp/rings_image_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path, std::ios::binary) << bytes;
  const std::string out = std::string(path) + ".rgb";
  const std::string png = std::string(path) + ".png";
  // Through a PNG file: ImageMagick 6.9 turns a decoded sixel straight into raw RGB as black.
  const std::string convert = RINGS_CONVERT;
  const std::string command = convert + ' ' + format + ':' + path + " png:" + png + " && " +
                              convert + ' ' + png + " -depth 8 rgb:" + out;
  const int status = std::system(command.c_str());
  std::remove(png.c_str());
  std::vector<std::uint8_t> rgb;
  if (status == 0) {
    std::ifstream in(out, std::ios::binary);
    rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::remove(path);
  std::remove(out.c_str());
  return rgb;
}

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_IMAGE_CHECK_TEST_H_
