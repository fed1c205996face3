// Mode 12 is there when the video BIOS answers the functionality query, its static table lists
// mode 12h, and the adapter drives a colour display.
#include "runtime/adapter.h"

namespace runtime {
namespace {

bool colour_display(const platform::BiosData& bios) {
  if ((bios.display_flags & 0x01) != 0) return true;
  const bool monochrome = (bios.equipment & 0x30) == 0x30;
  const bool switches_differ =
      ((bios.display_switches >> 1) & 1) != ((bios.display_switches >> 3) & 1);
  return !monochrome && switches_differ;
}

}  // namespace

void examine_adapter(Runtime& rt) {
  platform::Machine& m = rt.machine;
  std::uint8_t static_byte2 = 0;
  const bool answers = m.video().functionality_query(static_byte2);
  AdapterFacts& facts = rt.startup.adapter;
  facts.equipment_seen = m.bios().equipment;
  facts.is_vga = answers;
  facts.mode12_available = answers && (static_byte2 & 0x04) != 0 && colour_display(m.bios());
}

}  // namespace runtime
