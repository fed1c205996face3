// The trace's keys, clock readings and leaving, the screen served while they are waited for.
#include "frontends/replay/replay_host.h"

#include <algorithm>
#include <thread>

#include "frontends/replay/picture_hash.h"
#include "platform/machine.h"

namespace frontends::replay {
namespace {

// Stands between the program and a real screen, and feeds the program from the trace. The calls
// that pump, wait or draw first check whether the trace leaves here, then go to the inner host
// through on_screen, which turns the user's own keys or quitting into a stop. Typed keys and clock
// readings come from the trace's next line, and waiting is done in serve, so the screen is still
// pumped meanwhile.
constexpr long kDay = 24L * 60 * 60 * 100;

long hundredths(platform::TimeOfDay t) {
  return ((t.hours * 60L + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

}  // namespace

ReplayHost::ReplayHost(platform::Host& screen, Replay& replay, ReplayPace pace)
    : PassThroughHost(screen),
      replay_(replay),
      follows_clock_(pace.follow_clock),
      pace_(pace.pixels_per_second),
      last_key_(Clock::now()) {}

template <typename Call>
void ReplayHost::on_screen(platform::Machine& m, Call call) {
  machine_ = &m;
  // A queue longer after the call means that the user typed at the screen. The trace's keys are
  // queued by type_key outside this function, so they are not mistaken for the user's.
  const std::size_t queued = m.keyboard().size();
  try {
    call();
  } catch (const platform::QuitRequest&) {
    replay_.stopped_by_user();
  }
  if (m.keyboard().size() > queued) replay_.stopped_by_user();
}

void ReplayHost::leave_when_traced(const platform::Machine& m) {
  const std::optional<TraceLine>& next = replay_.next();
  // The hash is compared last, so the picture is drawn and hashed only when the trace's next line
  // is a quit.
  if (left_ || !next || next->kind != LineKind::quit || picture_hash(m.display()) != next->picture)
    return;
  // Set before the throw, so the request is made once even if the program goes on and the same
  // line is still next.
  left_ = true;
  throw platform::QuitRequest{};
}

bool ReplayHost::type_key(platform::Machine& m, bool waiting) {
  const std::optional<TraceLine>& next = replay_.next();
  if (!next || next->kind != LineKind::key) return false;
  const platform::Keystroke key = next->key;
  // Typed already, and not yet taken (a wait comes only once a flush has dropped it).
  if (!waiting && typed_at_ == replay_.position()) return true;
  if (pace_.paced() && !replay_.between_figures()) {
    const Clock::duration left = last_key_ + kTypingInterval - Clock::now();
    if (left > Clock::duration::zero()) {
      // A pump does not hold the program up for a key that is not due yet: a later pump tries
      // again. A wait serves out the rest of the interval instead.
      if (!waiting) return false;
      serve(m, left);
    }
  }
  m.keyboard().type(key);
  // The position moves on only when the run gives the line, so it marks this key as typed, and an
  // equal key on the next line is still typed in its turn.
  typed_at_ = replay_.position();
  last_key_ = Clock::now();
  return true;
}

void ReplayHost::serve(platform::Machine& m, Clock::duration time) {
  const Clock::time_point end = Clock::now() + time;
  for (;;) {
    on_screen(m, [&] { inner_.pump_input(m); });
    const Clock::duration left = end - Clock::now();
    if (left <= Clock::duration::zero()) return;
    // Sleeping at most one frame at a time keeps the screen pumped through a long wait.
    std::this_thread::sleep_for(std::min<Clock::duration>(left, run::kFrameInterval));
  }
}

void ReplayHost::keep_pace(platform::Machine& m) {
  pace_.keep(
      m.display().pixels_written, [] { return false; },
      [&](std::chrono::milliseconds ms) { serve(m, ms); });
}

void ReplayHost::pump_input(platform::Machine& m) {
  leave_when_traced(m);
  on_screen(m, [&] { inner_.pump_input(m); });
  type_key(m, false);
}

void ReplayHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  leave_when_traced(m);
  // A key queued by an earlier pump is used as it is; only an empty queue needs the trace's key,
  // and then even one typed before is typed again.
  if (m.keyboard().empty() && !type_key(m, true)) replay_.lacks("waits for a key");
  on_screen(m, [&] { inner_.wait_for_key(m, why); });  // the key is there: it shows the display
  pace_.restart(m.display().pixels_written);
}

// The trace holds the bytes: the screen is served, and standard input never read.
void ReplayHost::before_read(platform::Machine& m) {
  leave_when_traced(m);
  on_screen(m, [&] { inner_.pump_input(m); });
}

void ReplayHost::present(platform::Machine& m) {
  leave_when_traced(m);
  on_screen(m, [&] { inner_.present(m); });
  keep_pace(m);
}

void ReplayHost::figure_complete(platform::Machine& m) {
  leave_when_traced(m);
  on_screen(m, [&] { inner_.figure_complete(m); });
  keep_pace(m);
}

platform::TimeOfDay ReplayHost::time_of_day() {
  const std::optional<TraceLine>& next = replay_.next();
  if (!next || next->kind != LineKind::clock) replay_.lacks("reads the clock");
  const platform::TimeOfDay t = next->time;
  if (follows_clock_) follow_clock(hundredths(t));
  return t;
}

void ReplayHost::follow_clock(long reading) {
  if (!first_reading_) {
    first_reading_ = Clock::now();
    last_hundredths_ = reading;
    return;
  }
  long step = reading - last_hundredths_;
  // From 23:59:59.00 to 00:00:01.00 the step is 100 - 8639900; a day more makes it 200, two
  // seconds. Set back one hour, it would become 8280000, over half a day, so it counts as 0.
  if (step < 0) step = step + kDay < kDay / 2 ? step + kDay : 0;  // midnight, or set back
  since_first_ += step;
  last_hundredths_ = reading;
  // The due time is measured from the first reading, so small delays do not add up, and a run that
  // is behind does not wait at all.
  const Clock::duration left =
      *first_reading_ + std::chrono::milliseconds(since_first_ * 10) - Clock::now();
  if (left <= Clock::duration::zero()) return;
  // Until on_screen has run once there is no machine to serve, so the wait is a plain sleep.
  if (machine_ == nullptr) {
    std::this_thread::sleep_for(left);
    return;
  }
  serve(*machine_, left);
  pace_.restart(machine_->display().pixels_written);  // the wait is not owed to the drawing
}

}  // namespace frontends::replay
