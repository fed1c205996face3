// The host of a replay, around the screen's: the keys come from the trace, each when the trace
// has it next (a key the key poll took between two figures at once; a key of the answer or of
// the key prompt, on a paced replay, at a typist's pace, so that it is seen being typed), the
// clock readings are the trace's, and the user leaves where the trace says. The screen shows
// the run and is kept live meanwhile; a key typed on it, or the window closed, stops the
// replay. The drawing is paced here (the screen's own pace is off): at a speed, or flat out, and
// when following the clock each reading comes no sooner after the first than it did in the
// traced run (a stop, a slow terminal kept); midnight passes, and a clock set back is no time.
#ifndef FRONTENDS_REPLAY_REPLAY_HOST_H_
#define FRONTENDS_REPLAY_REPLAY_HOST_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "frontends/outputs/pass_through_host.h"
#include "frontends/replay/replay.h"
#include "frontends/run/pace.h"

namespace frontends::replay {

struct ReplayPace {
  std::optional<long> pixels_per_second;  // nothing: as fast as it goes, keys too
  bool follow_clock = false;              // the clock readings' times, as above
};

// The pace of the typed keys of a paced replay: a quick typist's.
inline constexpr std::chrono::milliseconds kTypingInterval{100};

class ReplayHost : public outputs::PassThroughHost {
 public:
  ReplayHost(platform::Host& screen, Replay& replay, ReplayPace pace);

  void pump_input(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void before_read(platform::Machine& m) override;
  void present(platform::Machine& m) override;
  void figure_complete(platform::Machine& m) override;
  // The trace's next reading; where it holds none next, the replay stops.
  platform::TimeOfDay time_of_day() override;

 private:
  using Clock = std::chrono::steady_clock;

  // Runs the screen's `call`; a key it typed, or the user leaving, stops the replay.
  template <typename Call>
  void on_screen(platform::Machine& m, Call call);
  // The user leaves here when the trace says so, once the display shows what it showed then.
  void leave_when_traced(const platform::Machine& m);
  // Types the trace's next key when it is due; a wait for a key waits until it is. True when the
  // key is typed (or was, and is still to be taken).
  bool type_key(platform::Machine& m, bool waiting);
  // Keeps the screen live for `time`.
  void serve(platform::Machine& m, Clock::duration time);
  void keep_pace(platform::Machine& m);
  // Waits until the clock reading `reading` (hundredths since midnight) is due.
  void follow_clock(long reading);

  Replay& replay_;
  bool follows_clock_;
  run::Pace pace_;
  platform::Machine* machine_ = nullptr;  // the run's, seen at each call, for the clock's waits
  std::optional<std::size_t> typed_at_;   // where in the trace the last key typed is
  Clock::time_point last_key_;
  bool left_ = false;
  std::optional<Clock::time_point> first_reading_;  // when the first clock reading was given
  long last_hundredths_ = 0;
  std::int64_t since_first_ = 0;  // hundredths of the traced run from its first reading
};

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_REPLAY_HOST_H_
