// Fuzzes the key decoder: any bytes, split anywhere, must decode without fault and never give a
// keystroke a PC keyboard cannot make.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontends/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  terminal::KeyDecoder decoder;
  std::vector<platform::Keystroke> keys;
  // The first byte chooses where the input is split into two reads.
  const std::size_t split = size == 0 ? 0 : data[0] % size;
  decoder.feed(std::span(data, split), &keys);
  decoder.feed(std::span(data + split, size - split), &keys);
  decoder.time_passed(&keys);
  if (decoder.waiting()) __builtin_trap();
  for (const platform::Keystroke& k : keys) {
    // E0h comes with a grey key's scan code, or alone as the typed character alpha.
    if (k.char_code == 0xE0 && k.scan_code != 0 && (k.scan_code < 0x47 || k.scan_code > 0x93))
      __builtin_trap();
  }
  return 0;
}
