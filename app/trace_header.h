// The first line of every trace: the version of its lines, then what the run was given besides
// its inputs (the machine, whether each standard handle was the console, the kind of clock), so
// that a replay runs the program again on the same machine:
//   trace version=1 adapter=vga text-mode=80x25 dos-version=6.22 clock=local input=console
//   output=console no87=
// (one line). no87 is the value of the environment's NO87 in hex, the one variable the program
// reads.
#ifndef APP_TRACE_HEADER_H_
#define APP_TRACE_HEADER_H_

#include <string>
#include <string_view>

#include "frontends/run/time_source.h"
#include "platform/machine.h"

namespace app {

struct TraceHeader {
  platform::MachineConfig machine;  // its environment: the NO87 entry, if any, alone
  bool input_is_console = true;
  bool output_is_console = true;
  frontends::run::ClockSetting::Kind clock = frontends::run::ClockSetting::Kind::local;
};

std::string header_line(const TraceHeader& header);

// The header that `line` writes. Throws BadOption when it is not one, or not written as
// header_line writes it.
TraceHeader read_header(std::string_view line);

}  // namespace app

#endif  // APP_TRACE_HEADER_H_
