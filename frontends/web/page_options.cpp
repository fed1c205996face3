// Each parameter through the check of its option.
#include "frontends/web/page_options.h"

#include "app/option_values.h"

namespace frontends {

PageOptions page_options(const std::vector<std::pair<std::string, std::string>>& parameters) {
  PageOptions o;
  o.screen.pixels_per_second = kWatchedPixelsPerSecond;
  for (const auto& [name, value] : parameters) {
    if (value.empty()) throw app::BadOption{"--" + name + ": the value is empty"};
    if (name == "clock") {
      o.screen.clock = app::clock_value(value);
    } else if (name == "keys") {
      o.screen.keys = app::key_script_value(value);
    } else if (name == "speed") {
      o.screen.pixels_per_second = app::speed_value(value);
    } else if (name == "adapter") {
      o.machine.adapter = app::adapter_value(value);
    } else if (name == "text-mode") {
      app::text_mode_value(value, o.machine);
    } else {
      throw app::BadOption{"unknown option \"" + name + "\""};
    }
  }
  return o;
}

}  // namespace frontends
