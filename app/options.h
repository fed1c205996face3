// The command line of rings.
#ifndef APP_OPTIONS_H_
#define APP_OPTIONS_H_

#include <optional>
#include <string>

#include "app/option_values.h"
#include "app/screen_choice.h"
#include "frontends/keyboard/key_script.h"
#include "frontends/picture/placement.h"
#include "frontends/run/time_source.h"
#include "frontends/terminal/graphics_view.h"
#include "platform/machine.h"

namespace app {

struct Options {
  Screen screen = Screen::automatic;
  frontends::run::ClockSetting clock;
  frontends::keyboard::KeyScript keys;
  bool keys_given = false;
  std::string trace;
  std::string replay;  // the trace of a run to run again
  std::string screenshot;
  std::string record;
  Speed speed;
  std::optional<frontends::terminal::GraphicsKind> graphics;  // nothing: what the terminal answers
  bool text_mode_given = false;  // otherwise the terminal screen takes the terminal's size
  frontends::picture::Aspect aspect = frontends::picture::Aspect::monitor;  // the window's
  platform::MachineConfig machine;
  std::optional<int> exit_status;  // --help or --version was answered: the status to end with
};

// Parses the command line; on a bad one prints a one-line error on standard error and returns
// nothing (the caller exits with kUsageStatus).
std::optional<Options> parse_options(int argc, char** argv);

}  // namespace app

#endif  // APP_OPTIONS_H_
