// The BIOS data bytes the program reads: equipment, display switches and flags, model, keyboard.
#ifndef PLATFORM_BIOS_DATA_H_
#define PLATFORM_BIOS_DATA_H_

#include <cstdint>

namespace platform {

struct BiosData {
  std::uint8_t equipment = 0x22;         // 0040:0010; bits 4-5 = 10b: 80-column colour display
  std::uint8_t display_switches = 0x09;  // 0040:0088; bits 1 and 3 differ on a colour display
  std::uint8_t display_flags = 0x11;     // 0040:0089; bit 0: VGA drives a colour display
  std::uint8_t model = 0xFC;             // F000:FFFE; AT class
  std::uint8_t keyboard_flags = 0x10;    // 0040:0096; bit 4: enhanced (101/102-key) keyboard
};

}  // namespace platform

#endif  // PLATFORM_BIOS_DATA_H_
