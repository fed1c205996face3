// The virtual PC's parts, put together for a given adapter and start mode.
#include "platform/machine.h"

namespace platform {

VideoMode start_text_mode(Adapter adapter, int cols, int rows) {
  if (adapter == Adapter::mono) return VideoMode{0x07, cols, rows};
  return VideoMode{static_cast<std::uint8_t>(cols <= 40 ? 0x01 : 0x03), cols, rows};
}

BiosData bios_data_for(Adapter adapter) {
  BiosData b;
  if (adapter == Adapter::mono) {
    b.equipment = 0x32;         // bits 4-5 = 11b: monochrome display
    b.display_switches = 0x0B;  // bits 1 and 3 equal
    b.display_flags = 0x10;     // bit 0 clear: no colour display
  }
  return b;
}

Machine::Machine(Host& host, StdHandles& handles, const MachineConfig& config)
    : host_(host),
      bios_(bios_data_for(config.adapter)),
      video_(config.adapter, start_text_mode(config.adapter, config.text_cols, config.text_rows)),
      dos_(*this, handles, config.dos_version, config.environment) {}

}  // namespace platform
