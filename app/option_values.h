// The values of the options that the command line and the web page's address share, checked
// and converted without the command-line parser, so that both give them the same meanings and
// the same one-line errors.
#ifndef APP_OPTION_VALUES_H_
#define APP_OPTION_VALUES_H_

#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/key_script.h"
#include "frontends/common/time_source.h"
#include "platform/machine.h"

namespace app {

// A value that cannot be used; `message` is the error line without the "rings: " in front.
struct BadOption {
  std::string message;
};

// Each throws BadOption on a bad value.
frontends::common::ClockSetting clock_value(std::string_view text);
frontends::common::KeyScript key_script_value(std::string_view text);
// PIXELS_PER_SECOND, or nothing for "max".
std::optional<long> speed_value(std::string_view text);
// COLSxROWS into `machine`'s text grid.
void text_mode_value(std::string_view text, platform::MachineConfig& machine);
// vga, ega or mono (the command line's parser checks the name itself, with this message).
platform::Adapter adapter_value(std::string_view text);

// A whole number from `low` to `high`, or nothing.
std::optional<long> parse_number(std::string_view text, long low, long high);

}  // namespace app

#endif  // APP_OPTION_VALUES_H_
