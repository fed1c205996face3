// The values of the options that the command line and the web page's address share, checked
// and converted without the command-line parser, so that both give them the same meanings and
// the same one-line errors.
#ifndef APP_OPTION_VALUES_H_
#define APP_OPTION_VALUES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/keyboard/key_script.h"
#include "frontends/picture/placement.h"
#include "frontends/run/pace.h"
#include "frontends/run/time_source.h"
#include "platform/machine.h"

namespace app {

// The exit status of a bad command line or page address: nothing is run.
inline constexpr int kUsageStatus = 2;

// A value that cannot be used; `message` is the error line without the "rings: " in front.
struct BadOption {
  std::string message;
};

// Why an option's value is refused when it is empty (it would otherwise read as not given).
inline constexpr const char* kEmptyValue = "the value is empty";

// --speed: a number of pixels a second or max, or not given, when each screen keeps its own pace.
struct Speed {
  bool given = false;
  std::optional<long> pixels_per_second;  // nothing: as fast as possible (max)

  // The pace of a screen someone watches (the terminal, the window, the page).
  std::optional<long> watched() const {
    return given ? pixels_per_second : std::optional<long>(frontends::run::kWatchedPixelsPerSecond);
  }
  // The headless screen's pace: as fast as possible unless given.
  std::optional<long> headless() const { return pixels_per_second; }
};

// The text modes a run can start in, from `low` to `high` columns and rows.
struct TextModeRange {
  int low;
  int high;
};
inline constexpr TextModeRange kTextCols{16, 255};
inline constexpr TextModeRange kTextRows{3, 255};

// Each throws BadOption on a bad value.
frontends::run::ClockSetting clock_value(std::string_view text);
frontends::keyboard::KeyScript key_script_value(std::string_view text);
// PIXELS_PER_SECOND or max, given.
Speed speed_value(std::string_view text);
// COLSxROWS into `machine`'s text grid.
void text_mode_value(std::string_view text, platform::MachineConfig& machine);
// The aspects' names, as --aspect takes them: monitor, square.
std::vector<std::string> aspect_names();
// One of aspect_names(); any other is refused in the words of the command line's parser.
frontends::picture::Aspect aspect_value(std::string_view text);
// The adapters' names, as --adapter takes them.
std::vector<std::string> adapter_names();
// One of adapter_names(); any other is refused in the words of the command line's parser.
platform::Adapter adapter_value(std::string_view text);

// A whole number from `low` to `high`, written in decimal digits alone, or nothing.
std::optional<long> parse_number(std::string_view text, long low, long high);

}  // namespace app

#endif  // APP_OPTION_VALUES_H_
