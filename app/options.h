// The command line of rings.
#ifndef APP_OPTIONS_H_
#define APP_OPTIONS_H_

#include <optional>
#include <string>

#include "app/screen_choice.h"
#include "frontends/common/key_script.h"
#include "frontends/common/time_source.h"
#include "platform/machine.h"

namespace app {

inline constexpr int kUsageStatus = 2;

enum class Graphics { automatic, kitty, sixel, blocks };

struct Options {
  Screen screen = Screen::automatic;
  frontends::common::ClockSetting clock;
  frontends::common::KeyScript keys;
  bool keys_given = false;
  std::string trace;
  std::string screenshot;
  std::string record;
  std::optional<long> pixels_per_second;  // nothing: as fast as possible
  bool speed_given = false;  // --speed, a number or max; otherwise the screen's own pace
  Graphics graphics = Graphics::automatic;
  bool text_mode_given = false;  // otherwise the terminal screen takes the terminal's size
  platform::MachineConfig machine;
  bool exit_now = false;  // --help or --version was answered
};

// Parses the command line; on a bad one prints a one-line error on standard error and returns
// nothing (the caller exits with kUsageStatus).
std::optional<Options> parse_options(int argc, char** argv);

}  // namespace app

#endif  // APP_OPTIONS_H_
