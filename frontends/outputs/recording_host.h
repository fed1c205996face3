// `--record FILE.gif`: wraps the screen's host and records what it presents, with real delays,
// at most 50 frames a second.
#ifndef FRONTENDS_OUTPUTS_RECORDING_HOST_H_
#define FRONTENDS_OUTPUTS_RECORDING_HOST_H_

#include <chrono>
#include <cstdint>
#include <string>

#include "frontends/outputs/gif_stream.h"
#include "frontends/outputs/pass_through_host.h"

namespace frontends::outputs {

class RecordingHost : public PassThroughHost {
 public:
  RecordingHost(platform::Host& inner, const std::string& path, int width, int height);

  // Why the recording could not be started, or an empty text.
  const std::string& error() const { return error_; }
  // Records the last frame and completes the file; returns the error, or an empty text.
  std::string close(const platform::Machine& m);

  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void present(platform::Machine& m) override;
  void before_restore(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;

 private:
  double now() const;
  // Takes a frame when the display changed and the last one is at least 20 ms old (or `force`).
  void capture(const platform::Machine& m, bool force);

  outputs::GifStream gif_;
  std::string error_;
  std::chrono::steady_clock::time_point start_;
  double last_frame_ = -1;
  std::uint64_t last_generation_ = 0;
  bool recording_ = false;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_RECORDING_HOST_H_
