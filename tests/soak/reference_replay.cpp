// Redraws a run from its trace with the step-by-step reference drawers and saves the final screen's
// colour numbers as a binary PGM (P5, 640 x 480), to compare with the run's screenshot. A run
// that ended in "Overflow" inside a figure has no trace line for that figure: CLOCK, the seconds
// its clock reading gave, lets it be redrawn up to the overflow too.
// Usage: reference_replay TRACE OUT.pgm [CLOCK]
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "graphics/reference_drawing.h"
#include "platform/screen_image.h"
#include "test_support/drawers.h"
#include "test_support/figure_run.h"
#include "test_support/test_machine.h"

namespace {

// One traced figure: its clock reading and what the program drew with it.
struct TracedFigure {
  float clock = 0;
  int ends[4] = {};
  int line = 0;
  long rings = 0;
};

std::optional<TracedFigure> parse_figure(const std::string& text) {
  TracedFigure f;
  unsigned clock_bits = 0;
  long n = 0;
  if (std::sscanf(text.c_str(), "figure n=%ld clock=%8x ends=%d,%d,%d,%d line=%d rings=%ld", &n,
                  &clock_bits, &f.ends[0], &f.ends[1], &f.ends[2], &f.ends[3], &f.line,
                  &f.rings) != 8) {
    return std::nullopt;
  }
  f.clock = std::bit_cast<float>(static_cast<std::uint32_t>(clock_bits));
  return f;
}

// Draws one figure as the main routine does; false when it differs from the traced one.
bool replay(test_support::TestMachine& m, float size, const TracedFigure& traced) {
  TracedFigure drawn;
  auto line = [&](runtime::Runtime& rt, runtime::ScreenPoint a, runtime::ScreenPoint b, int c) {
    drawn.ends[0] = a.x, drawn.ends[1] = a.y, drawn.ends[2] = b.x, drawn.ends[3] = b.y;
    drawn.line = c;
    test_support::reference_line(rt, a, b, c);
  };
  drawn.rings =
      test_support::draw_figure(m.rt, size, traced.clock, line, test_support::reference_circle)
          .rings;
  return std::equal(drawn.ends, drawn.ends + 4, traced.ends) && drawn.line == traced.line &&
         drawn.rings == traced.rings;
}

// Draws the figure that ended in "Overflow"; false when it does not.
bool replay_overflow(test_support::TestMachine& m, float size, float clock) {
  return test_support::draw_figure(m.rt, size, clock, test_support::reference_line,
                                   test_support::reference_circle)
      .overflow;
}

int run(const char* trace_path, const char* picture_path, std::optional<float> overflow_clock) {
  std::ifstream trace(trace_path);
  if (!trace) {
    std::cerr << "reference_replay: cannot read " << trace_path << '\n';
    return 1;
  }
  test_support::TestMachine machine;
  std::optional<float> size;
  long figures = 0;
  for (std::string text; std::getline(trace, text);) {
    unsigned single = 0;
    if (std::sscanf(text.c_str(), "answer entry=%*s accepted single=%8x", &single) == 1) {
      size = std::bit_cast<float>(static_cast<std::uint32_t>(single));
    }
    const std::optional<TracedFigure> figure = parse_figure(text);
    if (!figure) continue;
    if (!size || !replay(machine, *size, *figure)) {
      std::cerr << "reference_replay: figure " << figures + 1 << " differs: " << text << '\n';
      return 1;
    }
    ++figures;
  }
  if (overflow_clock && (!size || !replay_overflow(machine, *size, *overflow_clock))) {
    std::cerr << "reference_replay: the last figure does not end in \"Overflow\"\n";
    return 1;
  }
  const platform::IndexedImage image = platform::screen_image(machine.display());
  std::ofstream picture(picture_path, std::ios::binary);
  picture << "P5\n" << image.width << ' ' << image.height << "\n255\n";
  picture.write(reinterpret_cast<const char*>(image.pixels.data()),
                static_cast<std::streamsize>(image.pixels.size()));
  if (!picture.flush()) {
    std::cerr << "reference_replay: cannot write " << picture_path << '\n';
    return 1;
  }
  std::cout << figures << " figures redrawn\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: reference_replay TRACE OUT.pgm [CLOCK]\n";
    return 2;
  }
  std::optional<float> overflow_clock;
  if (argc == 4) overflow_clock = std::stof(argv[3]);
  return run(argv[1], argv[2], overflow_clock);
}
