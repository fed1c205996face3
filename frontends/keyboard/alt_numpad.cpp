// The keypad digits' number, kept to three digits as the BIOS keeps it.
#include "frontends/keyboard/alt_numpad.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace frontends::keyboard {
namespace {

constexpr std::array<PcKey, 10> kDigits = {PcKey::kp_0, PcKey::kp_1, PcKey::kp_2, PcKey::kp_3,
                                           PcKey::kp_4, PcKey::kp_5, PcKey::kp_6, PcKey::kp_7,
                                           PcKey::kp_8, PcKey::kp_9};

// The digit of a keypad key, or -1.
int keypad_digit(std::optional<PcKey> key) {
  if (!key) return -1;
  const auto* it = std::find(kDigits.begin(), kDigits.end(), *key);
  return it == kDigits.end() ? -1 : static_cast<int>(std::distance(kDigits.begin(), it));
}

}  // namespace

bool AltNumpad::key_down(std::optional<PcKey> key, Modifiers held) {
  const int digit = keypad_digit(key);
  if (!held.alt || digit < 0) {
    number_ = -1;
    return false;
  }
  number_ = (std::max(number_, 0) * 10 + digit) % 1000;
  return true;
}

std::optional<platform::Keystroke> AltNumpad::alt_up() {
  if (number_ < 0) return std::nullopt;
  const auto code = static_cast<std::uint8_t>(number_ & 0xFF);
  number_ = -1;
  return platform::Keystroke{code, 0};
}

}  // namespace frontends::keyboard
