// Fuzzes the key decoder: any bytes must decode without fault, never give a keystroke a PC
// keyboard cannot make, and decode the same when split into two reads as in one piece.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "frontends/terminal/key_decoder.h"

namespace {

// The keystrokes of two reads fed one after another with no pause between them, then the time
// passing once at the end.
using Keys = std::vector<frontends::keyboard::KeyInput>;

Keys decode(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) {
  frontends::terminal::KeyDecoder decoder;
  Keys keys;
  decoder.feed(first, &keys);
  decoder.feed(second, &keys);
  decoder.time_passed(&keys);
  if (decoder.waiting()) __builtin_trap();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  // The first byte chooses where the input is split into two reads.
  const std::size_t split = size == 0 ? 0 : data[0] % size;
  const Keys keys = decode(input.first(split), input.subspan(split));
  if (keys != decode(input, {})) __builtin_trap();
  for (const frontends::keyboard::KeyInput& key : keys) {
    const auto* k = std::get_if<platform::Keystroke>(&key);
    // E0h comes with a grey key's scan code, or alone as the typed character alpha.
    if (k != nullptr && k->char_code == 0xE0 && k->scan_code != 0 &&
        (k->scan_code < 0x47 || k->scan_code > 0x93))
      __builtin_trap();
  }
  return 0;
}
