// The drawing pace: `--speed` pixels a second, or the pace of the screens a person watches. Every
// screen keeps it the same way: the pixels drawn since the last restart are due one per 1 / speed
// seconds, the pace restarts after every wait for a key, and a key that arrives while a figure is
// drawn lets the rest of that figure go as fast as it can.
#ifndef FRONTENDS_RUN_PACE_H_
#define FRONTENDS_RUN_PACE_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace frontends::run {

// About what a PC of the program's time managed, so that each figure is seen being drawn: a
// figure of 20 rings, about 3,000 pixels, takes a tenth of a second; one of 200 rings three to
// seven seconds. The headless screen draws as fast as it can.
inline constexpr long kWatchedPixelsPerSecond = 30'000;

// The screens a person watches show a new frame at most this often: about 60 a second.
inline constexpr std::chrono::milliseconds kFrameInterval{1000 / 60};

class Pace {
 public:
  using Clock = std::chrono::steady_clock;
  // Where the pace reads the time: the steady clock, or a clock a test drives.
  using Now = std::function<Clock::time_point()>;
  // Waits up to the given time for input and handles what came (keys into the keyboard queue).
  using Serve = std::function<void(std::chrono::milliseconds)>;

  // Nothing: no pace, as fast as possible. Counting starts now, with no pixel drawn.
  explicit Pace(std::optional<long> pixels_per_second, Now now = &Clock::now);

  bool paced() const { return pixels_per_second_.has_value(); }
  // Counts from now on, `pixels_written` (the display's count) being drawn already: the time
  // spent waiting for a key is not owed to the drawing.
  void restart(std::uint64_t pixels_written);
  // Until the display's `pixels_written` are due, lets `serve` wait. Returns at once, and for
  // the rest of the figure, when `key_waiting` says a key has arrived: the figure then ends as
  // fast as it can, with the same pixels, and the key is polled for without delay.
  void keep(std::uint64_t pixels_written, const std::function<bool()>& key_waiting,
            const Serve& serve);
  // A figure is complete; after a hurried one the pace starts again from here.
  void figure_complete(std::uint64_t pixels_written);

 private:
  // How long until `pixels_written` are due; zero or less when they are.
  Clock::duration time_left(std::uint64_t pixels_written) const;

  std::optional<long> pixels_per_second_;
  Now now_;
  Clock::time_point start_;
  std::uint64_t start_pixels_ = 0;
  bool hurried_ = false;  // a key arrived during this figure
};

}  // namespace frontends::run

#endif  // FRONTENDS_RUN_PACE_H_
