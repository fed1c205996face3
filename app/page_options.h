// The page's address as the command line: clock, speed, keys, adapter, text-mode and aspect with
// the meanings and the errors of the options of the same names. The page keeps the trace of every
// run.
#ifndef APP_PAGE_OPTIONS_H_
#define APP_PAGE_OPTIONS_H_

#include <string>
#include <vector>

#include "app/page_address.h"
#include "frontends/web/web_host.h"
#include "platform/machine.h"

namespace app {

struct PageOptions {
  frontends::web::WebOptions screen;
  platform::MachineConfig machine;
};

// The names the page takes, in the order its errors list them.
const std::vector<std::string>& page_option_names();

// Throws app::BadOption on an unknown name (with the nearest known one when it looks like a
// slip), a name given twice, or a bad or empty value.
PageOptions page_options(const std::vector<AddressParameter>& parameters);

}  // namespace app

#endif  // APP_PAGE_OPTIONS_H_
