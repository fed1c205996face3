// Frames are taken where the screen is presented: at each present, before each wait for a key,
// after each figure, before the display is put back, and at the end.
#include "frontends/outputs/recording_host.h"

#include "platform/machine.h"
#include "platform/screen_image.h"

namespace frontends::outputs {
namespace {

constexpr double kFrameInterval = 0.02;  // 50 frames a second at most

}  // namespace

RecordingHost::RecordingHost(platform::Host& inner, GifStream& gif, int width, int height)
    : PassThroughHost(inner), gif_(gif), start_(std::chrono::steady_clock::now()) {
  gif_.set_canvas(width, height);
}

double RecordingHost::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RecordingHost::capture(const platform::Machine& m, bool force) {
  if (!recording_) return;
  const std::uint64_t generation = m.display().generation;
  const double t = now();
  if (last_frame_ >= 0 && generation == last_generation_) return;
  if (!force && last_frame_ >= 0 && t - last_frame_ < kFrameInterval) return;
  gif_.add(platform::screen_image(m.display()), t);
  last_frame_ = t;
  last_generation_ = generation;
  if (gif_.failed()) {
    recording_ = false;
    gif_.close(t, &error_);
  }
}

void RecordingHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  capture(m, true);
  inner_.wait_for_key(m, why);
}

void RecordingHost::present(platform::Machine& m) {
  inner_.present(m);
  capture(m, false);
}

void RecordingHost::before_restore(platform::Machine& m) {
  capture(m, true);
  inner_.before_restore(m);
}

void RecordingHost::figure_complete(platform::Machine& m) {
  inner_.figure_complete(m);
  capture(m, false);
}

std::string RecordingHost::close(const platform::Machine& m) {
  capture(m, true);
  if (!recording_) return error_;
  recording_ = false;
  gif_.close(now(), &error_);
  return error_;
}

}  // namespace frontends::outputs
