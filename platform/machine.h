// The virtual PC: display adapter, BIOS data, keyboard, DOS, and the host that presents it.
#ifndef PLATFORM_MACHINE_H_
#define PLATFORM_MACHINE_H_

#include <string>
#include <vector>

#include "platform/bios_data.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/std_handles.h"
#include "platform/trace.h"
#include "platform/video_bios.h"

namespace platform {

struct MachineConfig {
  Adapter adapter = Adapter::vga;
  int text_cols = 80;  // the text mode the program starts in
  int text_rows = 25;
  DosVersion dos_version;
  std::vector<std::string> environment;
};

// The text mode a PC would be in for `cols` x `rows` on `adapter`.
VideoMode start_text_mode(Adapter adapter, int cols, int rows);
// The BIOS data bytes of a machine with `adapter`.
BiosData bios_data_for(Adapter adapter);

class Machine {
 public:
  Machine(Host& host, StdHandles& handles, const MachineConfig& config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  VideoBios& video() { return video_; }
  const VideoBios& video() const { return video_; }
  const Display& display() const { return video_.display(); }
  Keyboard& keyboard() { return keyboard_; }
  BiosData& bios() { return bios_; }
  Dos& dos() { return dos_; }
  Trace& trace() { return trace_; }

 private:
  Host& host_;
  BiosData bios_;
  VideoBios video_;
  Keyboard keyboard_;
  Dos dos_;
  Trace trace_;
};

}  // namespace platform

#endif  // PLATFORM_MACHINE_H_
