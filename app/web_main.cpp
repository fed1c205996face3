// The page's run: the page's address as the command line, the program on the web screen, the
// trace and the exit status handed to the page. The page passes its address's options as the
// arguments NAME VALUE ...
#include <cstdio>
#include <string>

#include "app/option_values.h"
#include "app/page_options.h"
#include "app/run.h"
#include "frontends/run/stdio_handles.h"
#include "frontends/web/page.h"
#include "frontends/web/web_host.h"

namespace {

int run(app::PageOptions o) {
  const frontends::run::ClockSetting::Kind clock = o.screen.run.clock.kind;
  frontends::web::WebHost host(std::move(o.screen));
  // The page is the console both ways.
  frontends::run::StdioHandles handles(true, true);
  platform::Trace::Sink trace;
  if (page_tracing() != 0) {
    trace = [](std::string_view line) {
      page_trace_line(line.data(), static_cast<int>(line.size()));
    };
  }
  const app::RunEnd end = app::run_program({host, handles, o.machine, trace, {}, clock});
  if (!end.stop_message.empty()) std::fprintf(stderr, "%s\n", end.stop_message.c_str());
  return end.status;
}

int run_page(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> parameters;
  for (int i = 1; i + 1 < argc; i += 2) parameters.emplace_back(argv[i], argv[i + 1]);
  try {
    return run(app::page_options(parameters));
  } catch (const app::BadOption& bad) {
    std::fprintf(stderr, "rings: %s\n", bad.message.c_str());
    return app::kUsageStatus;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int status = run_page(argc, argv);
  page_ended(status);
  return status;
}
