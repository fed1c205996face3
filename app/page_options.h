// The page's address as the command line: ?clock=…&speed=…&keys=…&adapter=…&text-mode=…&aspect=…
// with the meanings and the errors of the options of the same names.
#ifndef APP_PAGE_OPTIONS_H_
#define APP_PAGE_OPTIONS_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/web/web_host.h"
#include "platform/machine.h"

namespace app {

struct PageOptions {
  frontends::web::WebOptions screen;
  platform::MachineConfig machine;
};

// The address's parameters as (name, value) pairs, in their order; a later one overrides an
// earlier one. Throws app::BadOption on a bad or empty value or an unknown name.
PageOptions page_options(const std::vector<std::pair<std::string, std::string>>& parameters);

}  // namespace app

#endif  // APP_PAGE_OPTIONS_H_
