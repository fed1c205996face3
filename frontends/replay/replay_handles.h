// The standard handles of a replay: each is the console or not as in the traced run, reads of
// redirected input give the bytes the trace holds (its end and faults too), and the writes that
// failed then fail again; the other writes go to this process's standard output.
#ifndef FRONTENDS_REPLAY_REPLAY_HANDLES_H_
#define FRONTENDS_REPLAY_REPLAY_HANDLES_H_

#include <span>

#include "frontends/replay/replay.h"
#include "platform/std_handles.h"

namespace frontends::replay {

class ReplayHandles : public platform::StdHandles {
 public:
  ReplayHandles(const Replay& replay, platform::StdHandles& output, bool input_is_console,
                bool output_is_console)
      : replay_(replay),
        output_(output),
        input_is_console_(input_is_console),
        output_is_console_(output_is_console) {}

  bool is_console(int handle) const override {
    return handle == 0 ? input_is_console_ : output_is_console_;
  }
  // The trace's next read; where it holds none next, the replay stops.
  platform::ReadResult read_byte() override;
  platform::WriteResult write(std::span<const std::uint8_t> bytes) override;

 private:
  const Replay& replay_;
  platform::StdHandles& output_;
  bool input_is_console_;
  bool output_is_console_;
};

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_REPLAY_HANDLES_H_
