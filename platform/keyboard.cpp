// Keyboard BIOS services over the keystroke queue.
#include "platform/keyboard.h"

#include <cassert>

namespace platform {
namespace {

// Scan codes above this one exist only on the enhanced keyboard (F11, F12 and their chords, the
// extra Ctrl and Alt combinations of the cursor keys).
constexpr std::uint8_t kLastStandardScan = 0x84;

bool extended(std::uint8_t c) { return c == 0 || c == 0xE0 || c == 0xF0; }

}  // namespace

std::optional<Keystroke> Keyboard::check_key(KeyService service) {
  while (!queue_.empty()) {
    Keystroke k = queue_.front();
    if (service == KeyService::enhanced) return k;
    if (extended(k.char_code) && k.scan_code > kLastStandardScan) {
      queue_.pop_front();
      continue;
    }
    if ((k.char_code == 0xE0 || k.char_code == 0xF0) && k.scan_code != 0) k.char_code = 0;
    return k;
  }
  return std::nullopt;
}

Keystroke Keyboard::read_key(KeyService service) {
  std::optional<Keystroke> k = check_key(service);
  assert(k.has_value());
  queue_.pop_front();
  return *k;
}

}  // namespace platform
