// The page's run: the page's address as the command line, the program on the web screen, the
// trace and the exit status handed to the page. The page passes its address's query and fragment
// (without ? and #) as the two arguments.
#include <cstdio>
#include <string>

#include "app/option_values.h"
#include "app/page_address.h"
#include "app/page_options.h"
#include "app/run.h"
#include "frontends/run/stdio_handles.h"
#include "frontends/web/page.h"
#include "frontends/web/web_host.h"

namespace app {
namespace {

int run(PageOptions o) {
  const frontends::run::ClockSetting::Kind clock = o.screen.run.clock.kind;
  frontends::web::WebHost host(std::move(o.screen));
  // The page is the console both ways.
  frontends::run::StdioHandles handles(true, true);
  // The page keeps the trace, for its Save trace button.
  const platform::Trace::Sink trace = [](std::string_view line) {
    page_trace_line(line.data(), static_cast<int>(line.size()));
  };
  const RunEnd end = run_program({host, handles, o.machine, trace, {}, clock});
  if (!end.stop_message.empty()) std::fprintf(stderr, "%s\n", end.stop_message.c_str());
  return end.status;
}

int run_page(std::string_view query, std::string_view fragment) {
  try {
    return run(page_options(address_parameters(query, fragment)));
  } catch (const BadOption& bad) {
    std::fprintf(stderr, "rings: %s\n", bad.message.c_str());
    return kUsageStatus;
  }
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
  const int status = app::run_page(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
  page_ended(status);
  return status;
}
