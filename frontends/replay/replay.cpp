// The trace's lines against the run's, and the one-line stops.
#include "frontends/replay/replay.h"

#include "frontends/keyboard/shown_text.h"
#include "platform/host.h"

namespace frontends::replay {

// Walks the trace in step with the run. `next_` is the index of the line awaited and `next_line_`
// its parsed form, empty once the trace is used up; skip_screen_lines sets both, here and after
// each line that take accepts. Any mismatch leaves by a thrown HostStop, whose status tells a
// trace that ended from one that differs.
Replay::Replay(Recording recording, std::string_view name)
    : recording_(std::move(recording)), name_(keyboard::escape_controls(name)) {
  skip_screen_lines();
}

void Replay::skip_screen_lines() {
  while (next_ < recording_.size() && screen_line(recording_.line(next_))) ++next_;
  next_line_.reset();
  // The first line describes the run: it is compared, never acted on. The reader has checked
  // every other line's form.
  if (next_ < recording_.size())
    next_line_ = next_ == 0 ? TraceLine{} : read_line(recording_.line(next_));
}

std::string Replay::holds() const {
  // `next_` counts from 0 and the message from 1. There has to be a line at `next_`, so callers
  // check `next_line_` first.
  return "rings: " + name_ + " line " + std::to_string(next_ + 1) + " holds " +
         keyboard::in_quotes(recording_.line(next_));
}

std::string Replay::ends() const {
  return "rings: " + name_ + " ends after line " + std::to_string(recording_.size()) +
         (recording_.cut() ? " (the line after it is cut short)" : "");
}

void Replay::take(std::string_view line) {
  if (screen_line(line)) return;
  if (!next_line_) {
    throw platform::HostStop{kTraceEndedStatus,
                             ends() + "; the run goes on with " + keyboard::in_quotes(line)};
  }
  // The texts are compared, not the parsed forms, so the first line, which is left unparsed, is
  // checked like the others.
  if (recording_.line(next_) != line) {
    throw platform::HostStop{kDiffersStatus,
                             holds() + "; the run gave " + keyboard::in_quotes(line)};
  }
  // This has to come before skip_screen_lines replaces `next_line_`. A key leaves the flag as it
  // was, so after a figure two keys in a row both count as between figures.
  if (next_line_->kind != LineKind::key) between_figures_ = next_line_->kind == LineKind::figure;
  ++next_;
  skip_screen_lines();
}

void Replay::run_ended() const {
  if (next_line_) throw platform::HostStop{kDiffersStatus, holds() + "; the run has ended"};
}

void Replay::lacks(std::string_view what) const {
  const std::string the_run = "; the run " + std::string(what);
  if (!next_line_) throw platform::HostStop{kTraceEndedStatus, ends() + the_run};
  throw platform::HostStop{kDiffersStatus, holds() + the_run};
}

void Replay::stopped_by_user() const {
  // `next_` is also the count of lines passed, screen lines included, so it needs no + 1 here.
  throw platform::HostStop{0, "rings: the replay of " + name_ + " was stopped after line " +
                                  std::to_string(next_) + " of " +
                                  std::to_string(recording_.size())};
}

}  // namespace frontends::replay
