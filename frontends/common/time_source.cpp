// The scripted clock and the local time of day.
#include "frontends/common/time_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace frontends {
namespace {

constexpr long kDay = 24L * 60 * 60 * 100;

platform::TimeOfDay from_hundredths(long h) {
  return platform::TimeOfDay{static_cast<int>(h / 360000), static_cast<int>(h / 6000 % 60),
                             static_cast<int>(h / 100 % 60), static_cast<int>(h % 100)};
}

// Reads exactly `width` decimal digits.
bool digits(std::string_view& text, std::size_t width, long& value) {
  if (text.size() < width) return false;
  value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(width);
  return true;
}

bool expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<ScriptedClock> parse_clock(std::string_view text, std::string* error) {
  std::string_view rest = text;
  long h = 0, m = 0, s = 0, c = 0, step = 0;
  bool ok = digits(rest, 2, h) && expect(rest, ':') && digits(rest, 2, m) && expect(rest, ':') &&
            digits(rest, 2, s) && expect(rest, '.') && digits(rest, 2, c) && h < 24 && m < 60 &&
            s < 60;
  if (ok && expect(rest, '+'))
    ok = !rest.empty() && rest.size() <= 7 && digits(rest, rest.size(), step);
  if (!ok || !rest.empty()) {
    *error = "bad clock \"" + std::string(text) + "\": expected HH:MM:SS.cc or HH:MM:SS.cc+STEP";
    return std::nullopt;
  }
  return ScriptedClock{((h * 60 + m) * 60 + s) * 100 + c, step};
}

platform::TimeOfDay TimeSource::now() {
  if (scripted_) {
    last_ = last_ ? (*last_ + scripted_->step) % kDay : scripted_->start;
    return from_hundredths(*last_);
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return platform::TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                             static_cast<int>(ms / 10)};
}

}  // namespace frontends
