// Whole runs of figures drawn over one another, with the program's drawers and with the
// step-by-step ones, compared as whole images.
#include "test_support/figure_run.h"

#include <gtest/gtest.h>

#include <random>

#include "graphics/circle.h"
#include "graphics/line.h"
#include "graphics/reference_drawing.h"
#include "test_support/drawers.h"
#include "test_support/test_machine.h"

namespace graphics {
namespace {

using test_support::draw_figure;
using test_support::fast_circle;
using test_support::fast_line;
using test_support::FigureResult;
using test_support::reference_circle;
using test_support::reference_line;
using test_support::TestMachine;

struct FigureRunCase {
  float size;
  std::uint32_t start_state;
  float first_clock;
  int figures;
  long max_rings;
};

void expect_same_images(const FigureRunCase& run) {
  TestMachine fast;
  TestMachine reference;
  fast.rt.random_state.value = run.start_state;
  reference.rt.random_state.value = run.start_state;
  for (int i = 0; i < run.figures; ++i) {
    const float clock = run.first_clock + 0.05F * static_cast<float>(i);
    const FigureResult a =
        draw_figure(fast.rt, run.size, clock, fast_line, fast_circle, run.max_rings);
    const FigureResult b =
        draw_figure(reference.rt, run.size, clock, reference_line, reference_circle, run.max_rings);
    ASSERT_EQ(a.rings, b.rings) << "size " << run.size << " figure " << i;
    ASSERT_EQ(a.overflow, b.overflow) << "size " << run.size << " figure " << i;
    ASSERT_EQ(fast.display().pixels, reference.display().pixels)
        << "size " << run.size << " figure " << i << " clock " << clock;
    ASSERT_EQ(fast.rt.random_state.value, reference.rt.random_state.value);
  }
}

TEST(FigureRun, SameImagesForRandomSizesClocksAndStartStates) {
  std::mt19937 random(3);
  std::uniform_int_distribution<std::uint32_t> state(0, 0xFFFFFF);
  std::uniform_real_distribution<float> clock(0.0F, 86399.0F);
  const float sizes[] = {1, 2, 7, 10, 33, 100, 250, 500, 777};
  for (const float size : sizes) {
    const int figures = size > 200 ? 3 : 10;
    expect_same_images(FigureRunCase{size, state(random), clock(random), figures, 1L << 30});
  }
}

TEST(FigureRun, SameImagesForLargeWholeSizes) {
  // Rings above 1161 cannot reach the screen, so a cut-short large figure already covers every
  // visible ring.
  for (const float size : {1500.0F, 32767.0F}) {
    expect_same_images(FigureRunCase{size, 0x123456, 43210.5F, 1, 3000});
  }
}

TEST(FigureRun, NonWholeSizeEndsInOverflowWithTheSameImage) {
  // The whole figure up to the overflow at radius 32768.
  expect_same_images(FigureRunCase{2.5F, numeric::kRandomStart, 43200.0F, 1, 1L << 30});
  TestMachine m;
  const FigureResult r = draw_figure(m.rt, 2.5F, 43200.0F, fast_line, fast_circle);
  EXPECT_TRUE(r.overflow);
  EXPECT_EQ(r.rings, 32767);
}

}  // namespace
}  // namespace graphics
