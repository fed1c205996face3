// The drawing pace: `--speed` pixels a second, or the pace of the screens a person watches.
#ifndef FRONTENDS_COMMON_PACE_H_
#define FRONTENDS_COMMON_PACE_H_

#include <chrono>
#include <cstdint>
#include <optional>

namespace frontends {

// About what a PC of the program's time managed, so that each figure is seen being drawn: a
// figure of 20 rings, about 3,000 pixels, takes a tenth of a second; one of 200 rings about two
// seconds. The headless screen draws as fast as it can.
inline constexpr long kWatchedPixelsPerSecond = 30'000;

// When the pixels drawn so far are due: every pixel since the start takes 1 / speed seconds.
class Pace {
 public:
  using Clock = std::chrono::steady_clock;

  // Nothing: no pace, as fast as possible. Counting starts now, with no pixel drawn.
  explicit Pace(std::optional<long> pixels_per_second)
      : pixels_per_second_(pixels_per_second), start_(Clock::now()) {}

  bool paced() const { return pixels_per_second_.has_value(); }
  // Counts from now on, `pixels_written` (the display's count) being drawn already.
  void restart(std::uint64_t pixels_written) {
    start_ = Clock::now();
    start_pixels_ = pixels_written;
  }
  // The moment by which the display's `pixels_written` are due. REQUIRES: paced().
  Clock::time_point due(std::uint64_t pixels_written) const {
    const double seconds = static_cast<double>(pixels_written - start_pixels_) /
                           static_cast<double>(*pixels_per_second_);
    return start_ +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }

 private:
  std::optional<long> pixels_per_second_;
  Clock::time_point start_;
  std::uint64_t start_pixels_ = 0;
};

}  // namespace frontends

#endif  // FRONTENDS_COMMON_PACE_H_
