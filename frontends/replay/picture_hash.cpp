// The display drawn as the screenshot draws it, then hashed byte by byte.
#include "frontends/replay/picture_hash.h"

#include "platform/screen_image.h"

namespace frontends::replay {
namespace {

// Folds the drawn picture into 64 bits: each byte is xored in and the result multiplied, wrapping
// modulo 2^64, so the order of the bytes counts. The size goes in first, then the pixels, then the
// palette, so the same pixels in other colours give another number.
constexpr std::uint64_t kOffset = 14695981039346656037u;
constexpr std::uint64_t kPrime = 1099511628211u;

void add(std::uint64_t& hash, std::uint8_t byte) { hash = (hash ^ byte) * kPrime; }

void add_number(std::uint64_t& hash, int n) {
  // Low byte first whatever the machine's own byte order: 640 goes in as 0x80, 0x02, 0, 0.
  for (int shift = 0; shift < 32; shift += 8) add(hash, static_cast<std::uint8_t>(n >> shift));
}

}  // namespace

std::uint64_t picture_hash(const platform::Display& display) {
  const platform::IndexedImage picture = platform::screen_image(display);
  std::uint64_t hash = kOffset;
  add_number(hash, picture.width);
  add_number(hash, picture.height);
  for (std::uint8_t p : picture.pixels) add(hash, p);
  for (const platform::Rgb8& c : picture.palette) {
    add(hash, c.r);
    add(hash, c.g);
    add(hash, c.b);
  }
  return hash;
}

}  // namespace frontends::replay
