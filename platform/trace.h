// The event trace: one line per event, written as it happens, when a sink is attached.
#ifndef PLATFORM_TRACE_H_
#define PLATFORM_TRACE_H_

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Trace {
 public:
  using Sink = std::function<void(std::string_view line)>;
  void attach(Sink sink) { sink_ = std::move(sink); }
  // Build a line only when this is true.
  bool enabled() const { return static_cast<bool>(sink_); }
  void line(std::string_view text) const {
    if (sink_) sink_(text);
  }

 private:
  Sink sink_;
};

}  // namespace platform

#endif  // PLATFORM_TRACE_H_
