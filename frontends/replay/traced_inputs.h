// What a run takes from outside the program, written into its trace so that a replay can give it
// again: each clock reading, each byte of redirected standard input (and its end or fault), each
// failed write to redirected standard output, and the user leaving (the window closed) with the
// picture the display shows at that moment. A host and standard handles that wrap the run's own and
// write a line for each such event as it happens.
#ifndef FRONTENDS_REPLAY_TRACED_INPUTS_H_
#define FRONTENDS_REPLAY_TRACED_INPUTS_H_

#include <span>

#include "frontends/outputs/pass_through_host.h"
#include "platform/std_handles.h"
#include "platform/trace.h"

namespace frontends::replay {

class TracedHost : public outputs::PassThroughHost {
 public:
  TracedHost(platform::Host& inner, platform::Trace::Sink trace)
      : PassThroughHost(inner), trace_(std::move(trace)) {}

  void pump_input(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void before_read(platform::Machine& m) override;
  void present(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  void before_restore(platform::Machine& m) override;
  platform::TimeOfDay time_of_day() override;

 private:
  // Runs the inner host's `call`; a platform::QuitRequest from it is traced on its way.
  template <typename Call>
  void noting_quit(platform::Machine& m, Call call);

  platform::Trace::Sink trace_;
};

class TracedHandles : public platform::StdHandles {
 public:
  TracedHandles(platform::StdHandles& inner, platform::Trace::Sink trace)
      : inner_(inner), trace_(std::move(trace)) {}

  bool is_console(int handle) const override { return inner_.is_console(handle); }
  platform::ReadResult read_byte() override;
  platform::WriteResult write(std::span<const std::uint8_t> bytes) override;

 private:
  platform::StdHandles& inner_;
  platform::Trace::Sink trace_;
};

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_TRACED_INPUTS_H_
