// The terminal screen's picture encoders on 640 x 480 frames of a typical run (the answer 20,
// drawn at the default 30 000 pixels a second, 60 frames a second: 500 pixel writes a frame):
// time and bytes for a whole frame and for the updates between frames, for sixel, kitty and
// character art, and the sixel update as one patch over the bounding box of the changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/figure_workloads.h"
#include "frontends/picture/damage.h"
#include "frontends/terminal/chafa_cells.h"
#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/kitty_encoder.h"
#include "frontends/terminal/sixel_encoder.h"
#include "graphics/reference_drawing.h"
#include "platform/screen_image.h"
#include "test_support/figure_run.h"
#include "test_support/test_machine.h"

namespace bench {
namespace {

constexpr float kSize = 20.0F;
constexpr int kFigures = 60;
constexpr std::size_t kWritesPerFrame = 500;

// The frames the terminal gets while the first kFigures figures are drawn.
const std::vector<platform::IndexedImage>& run_frames() {
  static const std::vector<platform::IndexedImage> frames = [] {
    test_support::TestMachine m;
    graphics::PixelLog log;
    for (int i = 0; i < kFigures; ++i) {
      test_support::draw_figure(
          m.rt, kSize, figure_clock(i),
          [&log](runtime::Runtime& r, runtime::ScreenPoint a, runtime::ScreenPoint b, int c) {
            graphics::reference_draw_line(r, a, b, c, &log);
          },
          [&log](runtime::Runtime& r, runtime::ScreenPoint c, float rad, int k) {
            graphics::reference_draw_circle(r, c, rad, k, &log);
          });
    }
    platform::IndexedImage image = platform::screen_image(m.display());
    std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t{0});
    std::vector<platform::IndexedImage> out{image};
    for (std::size_t i = 0; i < log.size(); ++i) {
      image.pixels[log[i] & 0xFFFFFF] = static_cast<std::uint8_t>(log[i] >> 24);
      if ((i + 1) % kWritesPerFrame == 0 || i + 1 == log.size()) out.push_back(image);
    }
    return out;
  }();
  return frames;
}

const platform::IndexedImage& last_frame() { return run_frames().back(); }

void report(benchmark::State& state, std::size_t bytes, std::size_t frames) {
  state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames);
}

void bm_sixel_whole(benchmark::State& state) {
  const platform::IndexedImage& image = last_frame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out =
        frontends::terminal::encode_sixel(image, {0, 0, image.width, image.height}, {});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes, 1);
}

void bm_kitty_whole(benchmark::State& state) {
  const platform::IndexedImage& image = last_frame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = frontends::terminal::encode_kitty(image, {80, 30});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes, 1);
}

// Character art in 24-bit colour, as a terminal with COLORTERM=truecolor has it.
const frontends::terminal::ArtSettings kArt{frontends::terminal::make_chafa_cells,
                                            frontends::terminal::ColourDepth::direct};

// An 80 x 31 terminal of 8 x 16 cells: the picture at its size, 80 x 30 cells.
constexpr frontends::terminal::TtySize kPane{80, 31, 640, 496};
// A 200 x 70 terminal of 8 x 16 cells (1600 x 1120 pixels): sixel and kitty at 2:1.
constexpr frontends::terminal::TtySize kLargePane{200, 70, 1600, 1120};

std::unique_ptr<frontends::terminal::GraphicsView> make_view(
    frontends::terminal::GraphicsKind kind, const frontends::terminal::TtySize& pane = kPane) {
  return frontends::terminal::make_graphics_view(kind, frontends::terminal::Capabilities{}, pane,
                                                 false, kArt);
}

// A fresh view each time: the cells' glyphs and colours are worked out by libchafa too, as at
// a run's first picture (later whole frames, after a resize, look most of them up).
void bm_blocks_whole(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out =
        make_view(frontends::terminal::GraphicsKind::blocks)->frame(last_frame(), true);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes, 1);
}

// Every frame of the run through a view in `pane`, the first one whole; time and bytes per frame.
void bm_view_run(benchmark::State& state, frontends::terminal::GraphicsKind kind,
                 frontends::terminal::TtySize pane) {
  const std::vector<platform::IndexedImage>& frames = run_frames();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto view = make_view(kind, pane);
    bytes = 0;
    for (const platform::IndexedImage& frame : frames) bytes += view->frame(frame, false).size();
  }
  report(state, bytes, frames.size());
  state.counters["s/frame"] = benchmark::Counter(
      static_cast<double>(frames.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Character art in a pane of state.range(0) x state.range(1) cells of 8 x 16 pixels (80 x 25:
// 66 x 25 cells; 240 x 67: 178 x 67) over the run's frames, as the terminal draws it at the
// default pace (60 frames a second): the share of one core it takes, counting chafa's worker
// threads. The goal is under 0.20 at 240 x 67.
void bm_blocks_pace(benchmark::State& state) {
  const std::vector<platform::IndexedImage>& frames = run_frames();
  const int cols = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto view = frontends::terminal::make_graphics_view(
        frontends::terminal::GraphicsKind::blocks, frontends::terminal::Capabilities{},
        frontends::terminal::TtySize{cols, rows, cols * 8, rows * 16}, false, kArt);
    bytes = 0;
    for (const platform::IndexedImage& frame : frames) bytes += view->frame(frame, false).size();
  }
  report(state, bytes, frames.size());
  // CPU seconds per frame times 60 frames a second.
  state.counters["core_share"] = benchmark::Counter(
      static_cast<double>(frames.size()) * static_cast<double>(state.iterations()) / 60.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The other way to send a sixel update, for comparison: one patch over the bounding box of the
// changes (from its cell's corner), with its cursor move.
void bm_sixel_bounds_run(benchmark::State& state) {
  const std::vector<platform::IndexedImage>& frames = run_frames();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      const std::optional<frontends::picture::PixelRect> box =
          frontends::picture::changed_bounds(frames[i - 1], frames[i]);
      if (!box) continue;
      const int x0 = box->x / 8 * 8, y0 = box->y / 16 * 16;
      const frontends::picture::PixelRect patch{x0, y0, box->x + box->width - x0,
                                                box->y + box->height - y0};
      bytes += 10 + frontends::terminal::encode_sixel(frames[i], patch, {}).size();
    }
  }
  report(state, bytes, frames.size() - 1);
}

BENCHMARK(bm_sixel_whole)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_kitty_whole)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_blocks_whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_view_run, sixel, frontends::terminal::GraphicsKind::sixel, kPane)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_view_run, sixel_2x, frontends::terminal::GraphicsKind::sixel, kLargePane)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_view_run, kitty, frontends::terminal::GraphicsKind::kitty, kPane)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_view_run, kitty_2x, frontends::terminal::GraphicsKind::kitty, kLargePane)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_view_run, blocks, frontends::terminal::GraphicsKind::blocks, kPane)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bm_blocks_pace)
    ->Args({80, 25})
    ->Args({240, 67})
    ->Args({320, 120})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(bm_sixel_bounds_run)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
