// The start-up sequence: version checks, the floating-point start with "NO87=", the exit list,
// the keyboard service, the display state and the redirection flags.
#include "runtime/startup.h"

#include <string>
#include <string_view>

#include "runtime/adapter.h"
#include "runtime/errors.h"

namespace runtime {
namespace {

constexpr std::string_view kNo87 = "NO87=";

// Software emulation is what this platform always has; the variable's value, when not blank, is
// shown as a PC would show it.
void start_floating_point(Runtime& rt) {
  for (const std::string& entry : rt.machine.dos().environment()) {
    if (entry.compare(0, kNo87.size(), kNo87) != 0) continue;
    std::string_view value = std::string_view(entry).substr(kNo87.size());
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    if (value.empty()) return;
    std::string line(value);
    line += "\r\n";
    rt.machine.dos().write_stdout(
        {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
    return;
  }
}

bool enhanced_keyboard(const platform::BiosData& bios) {
  const bool model_ok = bios.model <= 0xFC || bios.model == 0xFE;
  return model_ok && (bios.keyboard_flags & 0x10) != 0;
}

void capture_display(Runtime& rt) {
  const platform::Display& d = rt.machine.display();
  DisplayAtStart& start = rt.startup.display;
  start.mode = d.mode;
  start.cursor_row = d.cursor_row;
  start.cursor_col = d.cursor_col;
  start.cursor_shape = d.cursor_shape;
  start.active_page = d.active_page;
  start.equipment = rt.machine.bios().equipment;
  rt.screen.cols = d.mode.cols;
  rt.screen.rows = d.mode.rows;
  examine_adapter(rt);
}

void install_critical_error_handler(Runtime& rt) {
  rt.machine.dos().set_critical_error_handler([&rt](platform::CriticalError e) {
    raise_error(rt, e == platform::CriticalError::write_fault ? 25 : 57);
  });
}

void start_services(Runtime& rt) {
  const platform::DosVersion v = rt.startup.dos_version;
  if (v.major == 2 && v.minor < 10) raise_error(rt, 0x9800);
  install_critical_error_handler(rt);
  if (enhanced_keyboard(rt.machine.bios())) rt.startup.key_service = platform::KeyService::enhanced;
  capture_display(rt);
  rt.startup.console_output_redirected = !rt.machine.dos().is_console(1);
  rt.startup.console_input_redirected = !rt.machine.dos().is_console(0);
}

// The host throws QuitRequest once, so the ending it starts here runs to its end.
int leave(Runtime& rt) {
  try {
    leave_at_users_request(rt);
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

}  // namespace

int start_program(Runtime& rt, MainRoutine main_routine) {
  try {
    rt.startup.dos_version = rt.machine.dos().version();
    if (rt.startup.dos_version.major < 2) {  // the oldest terminate service: no output at all
      if (rt.machine.trace().enabled()) rt.machine.trace().line("exit status=0");
      return 0;
    }
    rt.errors.current_error = 0;
    start_floating_point(rt);
    rt.errors.exit_list_registered = true;
    start_services(rt);
    main_routine(rt);
    end_program(rt);
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const platform::QuitRequest&) {
    return leave(rt);
  }
}

}  // namespace runtime
