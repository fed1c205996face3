// The scripted clock, the local time of day, and the local time in PC timer ticks.
#include "frontends/run/time_source.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "frontends/keyboard/shown_text.h"

namespace frontends::run {
namespace {

constexpr long kDay = 24L * 60 * 60 * 100;
constexpr std::size_t kStepDigits = 7;
constexpr std::int64_t kTimerHz = 1'193'180;  // the timer's input clock, in Hz
constexpr std::int64_t kTickDivisor = 65'536;
// A day holds slightly more than this many ticks, about 1573040.04, so the count is reached some 2
// ms before midnight.
constexpr std::int64_t kTicksPerDay = 1'573'040;

// Reads exactly `width` decimal digits.
bool digits(std::string_view& text, std::size_t width, long& value) {
  if (text.size() < width) return false;
  value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  // The text is shortened only on success. On failure it stays whole, though value may already
  // have changed.
  text.remove_prefix(width);
  return true;
}

bool expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// The local time of day in microseconds since midnight; a leap second counts as the one before.
std::int64_t local_microseconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Capping the seconds at 59 keeps the result below a day, as pc_tick_time() and
  // from_hundredths() require.
  const std::int64_t seconds =
      (local.tm_hour * 60L + local.tm_min) * 60L + std::min(local.tm_sec, 59);
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1'000'000;
  return seconds * 1'000'000 + us;
}

}  // namespace

platform::TimeOfDay from_hundredths(long h) {
  return platform::TimeOfDay{static_cast<int>(h / 360000), static_cast<int>(h / 6000 % 60),
                             static_cast<int>(h / 100 % 60), static_cast<int>(h % 100)};
}

std::optional<ClockSetting> parse_clock(std::string_view text, std::string* error) {
  if (text == "pc") return ClockSetting{ClockSetting::Kind::pc_ticks, {}};
  std::string_view rest = text;
  long h = 0, m = 0, s = 0, c = 0, step = 0;
  // Each step eats its part from the front of rest, and the first failure stops the chain. Widths
  // are fixed, so 12:00:00.0 fails for its missing digit.
  bool ok = digits(rest, 2, h) && expect(rest, ':') && digits(rest, 2, m) && expect(rest, ':') &&
            digits(rest, 2, s) && expect(rest, '.') && digits(rest, 2, c) && h < 24 && m < 60 &&
            s < 60;
  // Without a + the step stays 0 and the clock stands still. After one, all that is left must be
  // digits, so a sign or a trailing space is refused.
  if (ok && expect(rest, '+'))
    ok = !rest.empty() && rest.size() <= kStepDigits && digits(rest, rest.size(), step);
  if (!ok || !rest.empty()) {
    *error = "bad clock " + keyboard::in_quotes(text) +
             ": expected pc, HH:MM:SS.cc (00:00:00.00 to 23:59:59.99) or HH:MM:SS.cc+STEP (STEP 0 "
             "to 9999999 hundredths)";
    return std::nullopt;
  }
  return ClockSetting{ClockSetting::Kind::scripted, {((h * 60 + m) * 60 + s) * 100 + c, step}};
}

platform::TimeOfDay pc_tick_time(std::int64_t microseconds) {
  // The product stays near 1e17 at most for a time within the day, well inside 64 bits. For
  // 60,000,000 us it gives tick 1092, which the next line turns into 5997 hundredths, 00:00:59.97.
  const std::int64_t ticks = microseconds * kTimerHz / (kTickDivisor * 1'000'000) % kTicksPerDay;
  return from_hundredths(static_cast<long>(ticks * kTickDivisor * 100 / kTimerHz));
}

platform::TimeOfDay TimeSource::now() {
  switch (setting_.kind) {
    case ClockSetting::Kind::scripted:
      // An empty last_ marks the first reading, which is the start itself. Later ones add the step
      // and wrap: 23:59:59.99 is 8639999, and one more gives 0.
      last_ = last_ ? (*last_ + setting_.script.step) % kDay : setting_.script.start;
      return from_hundredths(*last_);
    case ClockSetting::Kind::pc_ticks:
      return pc_tick_time(local_microseconds());
    case ClockSetting::Kind::local:
      break;
  }
  // Only the local kind gets here; microseconds are cut down to whole hundredths, not rounded.
  return from_hundredths(static_cast<long>(local_microseconds() / 10'000));
}

}  // namespace frontends::run
