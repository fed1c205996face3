// The page's run: the page's address as the command line, the program on the web screen, the
// trace and the exit status handed to the page. The page passes its address's options as the
// arguments NAME VALUE ...
#include <cstdio>
#include <string>

#include "app/option_values.h"
#include "app/page_options.h"
#include "frontends/common/stdio_handles.h"
#include "frontends/web/page.h"
#include "frontends/web/web_host.h"
#include "platform/machine.h"
#include "program/program.h"
#include "runtime/runtime.h"

namespace {

// The exit status of a bad command line.
constexpr int kUsageStatus = 2;

void error_line(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

int run(app::PageOptions o) {
  frontends::web::WebHost host(std::move(o.screen));
  // The page is the console both ways.
  frontends::common::StdioHandles handles(true, true);
  platform::Machine machine(host, handles, o.machine);
  if (page_tracing() != 0) {
    machine.trace().attach(
        [](std::string_view line) { page_trace_line(line.data(), static_cast<int>(line.size())); });
  }
  runtime::Runtime rt(machine);
  int status = 0;
  try {
    status = program::run(rt);
  } catch (const platform::HostStop& stop) {
    if (!stop.message.empty()) error_line(stop.message);
    status = stop.status;
  }
  host.finish(machine);
  return status;
}

int run_page(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> parameters;
  for (int i = 1; i + 1 < argc; i += 2) parameters.emplace_back(argv[i], argv[i + 1]);
  try {
    return run(app::page_options(parameters));
  } catch (const app::BadOption& bad) {
    error_line("rings: " + bad.message);
    return kUsageStatus;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int status = run_page(argc, argv);
  page_ended(status);
  return status;
}
