// The pace's arithmetic and its waiting loop.
#include "frontends/run/pace.h"

#include <utility>

namespace frontends::run {

Pace::Pace(std::optional<long> pixels_per_second, Now now)
    : pixels_per_second_(pixels_per_second), now_(std::move(now)), start_(now_()) {}

void Pace::restart(std::uint64_t pixels_written) {
  start_ = now_();
  start_pixels_ = pixels_written;
}

Pace::Clock::duration Pace::time_left(std::uint64_t pixels_written) const {
  const double seconds = static_cast<double>(pixels_written - start_pixels_) /
                         static_cast<double>(*pixels_per_second_);
  const Clock::time_point due =
      start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  return due - now_();
}

void Pace::keep(std::uint64_t pixels_written, const std::function<bool()>& key_waiting,
                const Serve& serve) {
  if (!paced()) return;
  for (;;) {
    const bool key = key_waiting();
    // The key that hurried is gone without a figure ending: the line entry read it (it came
    // while the entry showed what was typed). The drawing has not been hurried; it is paced
    // from here.
    if (hurried_ && !key) {
      hurried_ = false;
      restart(pixels_written);
    }
    if (key) hurried_ = true;
    if (hurried_) return;
    const Clock::duration left = time_left(pixels_written);
    if (left <= Clock::duration::zero()) return;
    serve(std::chrono::ceil<std::chrono::milliseconds>(left));
  }
}

void Pace::figure_complete(std::uint64_t pixels_written) {
  if (!hurried_) return;
  hurried_ = false;
  restart(pixels_written);
}

}  // namespace frontends::run
