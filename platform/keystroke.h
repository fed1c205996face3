// platform/keystroke.h  (copy exactly)
#ifndef PLATFORM_KEYSTROKE_H_
#define PLATFORM_KEYSTROKE_H_
#include <cstdint>
namespace platform {
struct Keystroke {
  std::uint8_t char_code = 0;  // 0 for an extended key
  std::uint8_t scan_code = 0;  // identifies the key; Ctrl+Break is char 0, scan 0
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};
}  // namespace platform
#endif  // PLATFORM_KEYSTROKE_H_
