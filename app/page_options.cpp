// Each name checked once, then each value through the check of its option.
#include "app/page_options.h"

#include <algorithm>

#include "app/nearest_option.h"
#include "app/option_values.h"
#include "frontends/keyboard/shown_text.h"

namespace app {
namespace {

using frontends::keyboard::in_quotes;

// Maps the address's parameters onto the settings of the screen and the machine. page_options
// takes them in order: check_name refuses a name that is unknown or already seen, then the value
// goes to the parser of its option, and the first failure throws BadOption. page_option_names is
// the one list behind the check, the suggestion and the error text, so it has to agree with the
// branches in page_options.
std::string names_listed() {
  const std::vector<std::string>& names = page_option_names();
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name gets " and ", the others after the first a comma: "clock, speed, keys,
    // adapter, text-mode and aspect".
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return out;
}

void check_name(const AddressParameter& p, const std::vector<std::string>& before) {
  const std::vector<std::string>& names = page_option_names();
  if (std::find(names.begin(), names.end(), p.name) == names.end()) {
    const std::optional<std::string> near = nearest_option(p.name, names);
    throw BadOption{
        "unknown option " + in_quotes(p.name) +
        (near ? ": did you mean " + *near + "?" : ": the page takes " + names_listed())};
  }
  if (std::find(before.begin(), before.end(), p.name) != before.end()) {
    throw BadOption{p.name + " is given twice"};
  }
}

}  // namespace

const std::vector<std::string>& page_option_names() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. A name added here also needs a branch in page_options, or its value would be read as an
  // aspect.
  static const std::vector<std::string> kNames{"clock",   "speed",     "keys",
                                               "adapter", "text-mode", "aspect"};
  return kNames;
}

PageOptions page_options(const std::vector<AddressParameter>& parameters) {
  PageOptions o;
  Speed speed;
  std::vector<std::string> seen;
  for (const AddressParameter& p : parameters) {
    check_name(p, seen);
    // Recorded only after the check; the other way round, each name would count as its own repeat.
    seen.push_back(p.name);
    // Catches both NAME alone and NAME=, before an option's parser sees the value.
    if (p.value.empty()) throw BadOption{"--" + p.name + ": " + kEmptyValue};
    if (p.name == "clock") {
      o.screen.run.clock = clock_value(p.value);
    } else if (p.name == "keys") {
      o.screen.keys = key_script_value(p.value);
    } else if (p.name == "speed") {
      speed = speed_value(p.value);
    } else if (p.name == "adapter") {
      o.machine.adapter = adapter_value(p.value);
    } else if (p.name == "text-mode") {
      text_mode_value(p.value, o.machine);
    } else {
      o.screen.aspect = aspect_value(p.value);
    }
  }
  // Done after the loop so that an address without speed still gets the pace of a default Speed.
  o.screen.run.pixels_per_second = speed.watched();
  return o;
}

}  // namespace app
