// The whole program answering 2.5 at noon, run warm and repeatedly on the tests' fake host, as
// figures_bench's program/overflow/cut runs it, without Google Benchmark: built with the web
// page's compiler settings and run under node, it shows what the page's code costs once compiled.
// Usage: overflow_run_bench [RUNS]; prints the median and the fastest run in milliseconds, and the
// run's exit status.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "program/program.h"
#include "runtime/runtime.h"
#include "test_support/fake_handles.h"
#include "test_support/fake_host.h"

namespace {

// A fresh machine for one run: the start-up, mode 12, the figure up to "Overflow", the report,
// and Enter at the key prompt.
struct OverflowMachine {
  OverflowMachine() : machine(host, handles, {}), rt(machine) {
    host.attach(machine);
    machine.trace().attach([this](std::string_view line) { trace.emplace_back(line); });
    host.time = {12, 0, 0, 0};
    host.any_key_answer = platform::Keystroke{13, 0x1C};
    for (const char c : std::string_view("2.5\r"))
      machine.keyboard().type(platform::Keystroke{static_cast<std::uint8_t>(c), 0});
  }

  test_support::FakeHost host;
  test_support::FakeHandles handles;
  platform::Machine machine;
  runtime::Runtime rt;
  std::vector<std::string> trace;
};

struct Run {
  double ms;
  int status;
};

// One run, timed; the machine is made before the clock starts.
Run run_once() {
  auto m = std::make_unique<OverflowMachine>();
  const auto start = std::chrono::steady_clock::now();
  const int status = program::run(m->rt);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return {spent.count(), status};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  // Enough runs for the engine to replace its baseline code with optimised code.
  constexpr int kWarmUp = 300;
  for (int i = 0; i < kWarmUp; ++i) run_once();
  std::vector<double> times;
  int status = 0;
  for (int i = 0; i < runs; ++i) {
    const Run r = run_once();
    times.push_back(r.ms);
    status = r.status;
  }
  std::sort(times.begin(), times.end());
  std::printf("overflow run: %d runs, median %.4f ms, min %.4f ms, exit status %d\n", runs,
              times[times.size() / 2], times.front(), status);
  return 0;
}
