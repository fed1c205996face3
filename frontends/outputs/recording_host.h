// `--record FILE.gif`: wraps the screen's host and records what it presents, with real delays,
// at most 50 frames a second. A frame that cannot be written ends the recording (error()); the
// run's outputs watch (output_watch_host.h) then ends the run.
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
  // Into `gif`, opened before the run, on a canvas of width x height.
  RecordingHost(platform::Host& inner, GifStream& gif, int width, int height);

  // Why the recording failed, or an empty text.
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

  outputs::GifStream& gif_;
  std::string error_;
  std::chrono::steady_clock::time_point start_;
  double last_frame_ = -1;
  std::uint64_t last_generation_ = 0;
  bool recording_ = true;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_RECORDING_HOST_H_
