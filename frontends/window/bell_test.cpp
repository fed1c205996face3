// The bell's tone as samples.
#include "frontends/window/bell.h"

#include <gtest/gtest.h>

namespace frontends::window {
namespace {

TEST(SquareWave, LengthPitchAndLevels) {
  const std::vector<std::int16_t> s = square_wave(8000, 1000, 10, 100);
  ASSERT_EQ(s.size(), 80u);
  // 1000 Hz at 8000 samples a second: four samples high, four low, ten times.
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i], (i / 4) % 2 == 0 ? 100 : -100) << i;
  }
}

}  // namespace
}  // namespace frontends::window
