// Each parameter through the check of its option.
#include "app/page_options.h"

#include "app/option_values.h"

namespace app {

PageOptions page_options(const std::vector<std::pair<std::string, std::string>>& parameters) {
  PageOptions o;
  Speed speed;
  for (const auto& [name, value] : parameters) {
    if (value.empty()) throw BadOption{"--" + name + ": " + kEmptyValue};
    if (name == "clock") {
      o.screen.run.clock = clock_value(value);
    } else if (name == "keys") {
      o.screen.keys = key_script_value(value);
    } else if (name == "speed") {
      speed = speed_value(value);
    } else if (name == "adapter") {
      o.machine.adapter = adapter_value(value);
    } else if (name == "text-mode") {
      text_mode_value(value, o.machine);
    } else if (name == "aspect") {
      o.screen.aspect = aspect_value(value);
    } else {
      throw BadOption{"unknown option \"" + name + "\""};
    }
  }
  o.screen.run.pixels_per_second = speed.watched();
  return o;
}

}  // namespace app
