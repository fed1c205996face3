// Figures per second for the program's drawers, the step-by-step reference, SDL2_gfx and the
// floor (the reference's pixel writes replayed from a list), and the whole program's run into
// "Overflow" with and without its ring cut, with the ratios printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/figure_workloads.h"
#include "graphics/circle.h"
#include "graphics/circle_arguments.h"
#include "graphics/line.h"
#include "graphics/reference_drawing.h"
#include "program/program.h"
#include "test_support/fake_machine.h"
#include "test_support/figure_run.h"
#include "test_support/test_machine.h"
#ifdef RINGS_HAVE_SDL2_GFX
#include "bench/sdl_gfx_figures.h"
#endif

namespace bench {
namespace {

using test_support::TestMachine;

using runtime::Runtime;
using runtime::ScreenPoint;
using test_support::TestMachine;

template <typename Line, typename Circle>
void draw_workload(Runtime& rt, const Workload& w, Line&& line, Circle&& circle) {
  for (int i = 0; i < w.figures; ++i)
    test_support::draw_figure(rt, w.size, figure_clock(i), line, circle);
}

void count_figures(benchmark::State& state, const Workload& w) {
  state.counters["figures/s"] =
      benchmark::Counter(static_cast<double>(w.figures) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void bm_fast(benchmark::State& state, Workload w) {
  TestMachine m;
  for (auto _ : state) {
    draw_workload(
        m.rt, w,
        [](Runtime& rt, ScreenPoint a, ScreenPoint b, int c) { graphics::draw_line(rt, a, b, c); },
        [](Runtime& rt, ScreenPoint c, float r, int k) { graphics::draw_circle(rt, c, r, k); });
    benchmark::DoNotOptimize(m.display().pixels.data());
  }
  count_figures(state, w);
}

void draw_reference(Runtime& rt, const Workload& w, graphics::PixelLog* log) {
  draw_workload(
      rt, w,
      [log](Runtime& r, ScreenPoint a, ScreenPoint b, int c) {
        graphics::reference_draw_line(r, a, b, c, log);
      },
      [log](Runtime& r, ScreenPoint c, float rad, int k) {
        graphics::reference_draw_circle(r, c, rad, k, log);
      });
}

void bm_reference(benchmark::State& state, Workload w) {
  TestMachine m;
  for (auto _ : state) {
    draw_reference(m.rt, w, nullptr);
    benchmark::DoNotOptimize(m.display().pixels.data());
  }
  count_figures(state, w);
}

// The floor: the same pixel writes, at the same addresses in the same order, from a list.
void bm_floor(benchmark::State& state, Workload w) {
  TestMachine m;
  graphics::PixelLog log;
  draw_reference(m.rt, w, &log);
  std::uint8_t* pixels = m.display().pixels.data();
  for (auto _ : state) {
    for (const std::uint32_t entry : log)
      pixels[entry & 0xFFFFFF] = static_cast<std::uint8_t>(entry >> 24);
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
  count_figures(state, w);
  state.counters["pixels/figure"] = static_cast<double>(log.size()) / w.figures;
}

#ifdef RINGS_HAVE_SDL2_GFX
// SDL2_gfx for the overflow figure draws every n-th ring and the time is scaled by n.
void bm_sdl_gfx(benchmark::State& state, Workload w) {
  TestMachine m;
  SdlGfxCanvas canvas;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    draw_workload(
        m.rt, w, [&](Runtime&, ScreenPoint a, ScreenPoint b, int c) { canvas.line(a, b, c); },
        [&](Runtime& rt, ScreenPoint c, float r, int k) {
          const graphics::CircleShape shape = graphics::begin_circle(rt, c, r, k);
          if (shape.radius % w.sdl_ring_step == 0) canvas.circle(c, shape.radius, k);
        });
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count() * w.sdl_ring_step);
  }
  count_figures(state, w);
}
#endif

// The whole program answering 2.5 at noon: start-up, mode 12, the figure up to "Overflow", the
// report, and Enter at the key prompt.
void bm_program(benchmark::State& state, program::RingCut cut) {
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<test_support::FakeMachine>();
    m->host.time = {12, 0, 0, 0};
    m->host.any_key_answer = platform::Keystroke{13, 0x1C};
    m->type("2.5\r");
    state.ResumeTiming();
    benchmark::DoNotOptimize(program::run(m->rt, cut));
  }
}

// Keeps each benchmark's time per iteration, by name, for the ratio table: with repetitions,
// the median of them.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      seconds_[run.run_name.str()] = run.GetAdjustedRealTime();  // a median comes last
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void print_ratios() const {
    std::printf("\n%-10s %14s %14s %14s\n", "workload", "reference/fast", "sdl2_gfx/fast",
                "fast/floor");
    for (const Workload& w : kWorkloads) {
      const double fast = time_of("fast", w);
      std::printf("%-10s %14.1f %14.1f %14.2f\n", w.name, time_of("reference", w) / fast,
                  time_of("sdl2_gfx", w) / fast, fast / time_of("floor", w));
    }
    const double cut = seconds_of("program/overflow/cut");
    std::printf("\nprogram run into Overflow: reference/cut %.1f, uncut/cut %.2f, cut/floor %.2f\n",
                time_of("reference", kOverflow) / cut, seconds_of("program/overflow/uncut") / cut,
                cut / time_of("floor", kOverflow));
  }

 private:
  double time_of(const std::string& drawer, const Workload& w) const {
    return seconds_of(drawer + "/" + w.name);
  }

  // The benchmark of that name, with or without the suffixes a run adds ("/manual_time").
  double seconds_of(const std::string& name) const {
    for (const auto& [run, seconds] : seconds_) {
      if (run == name || run.rfind(name + "/", 0) == 0) return seconds;
    }
    return 0.0;
  }

  static constexpr const Workload& kOverflow = kWorkloads.back();

  std::map<std::string, double> seconds_;
};

void register_all() {
  for (const Workload& w : kWorkloads) {
    const bool overflow = w.sdl_ring_step > 1;
    benchmark::RegisterBenchmark((std::string("fast/") + w.name).c_str(), bm_fast, w)
        ->Unit(benchmark::kMicrosecond);
    auto* reference =
        benchmark::RegisterBenchmark((std::string("reference/") + w.name).c_str(), bm_reference, w)
            ->Unit(benchmark::kMicrosecond);
    if (overflow) reference->Iterations(1)->Repetitions(1);
    benchmark::RegisterBenchmark((std::string("floor/") + w.name).c_str(), bm_floor, w)
        ->Unit(benchmark::kMicrosecond);
#ifdef RINGS_HAVE_SDL2_GFX
    auto* sdl =
        benchmark::RegisterBenchmark((std::string("sdl2_gfx/") + w.name).c_str(), bm_sdl_gfx, w)
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime();
    if (overflow || w.size >= 500) sdl->Iterations(1)->Repetitions(1);
#endif
  }
  benchmark::RegisterBenchmark("program/overflow/cut", bm_program, program::RingCut::on)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("program/overflow/uncut", bm_program, program::RingCut::off)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::register_all();
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
