// The clock settings: parsing `--clock`, the scripted readings, and the time of day in PC ticks.
#include "frontends/run/time_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace frontends::run {
namespace {

std::string shown(platform::TimeOfDay t) {
  // The longest valid time, such as 23:59:59.99, takes 11 characters and the final null.
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds,
                t.hundredths);
  return text;
}

// A tick is 65536 / 1193180 s, about 54925.49 us; tick n starts at n times that.
TEST(PcTickTime, WholeTicksRoundedDownToAHundredth) {
  struct Row {
    std::int64_t microseconds;
    const char* time;
  };
  // The pairs one microsecond apart sit on both sides of a tick's start, so a change in rounding
  // shows up at once. The last row checks the wrap of the day's count.
  const Row rows[] = {
      {0, "00:00:00.00"},
      {54'925, "00:00:00.00"},      // still tick 0
      {54'926, "00:00:00.05"},      // tick 1: 0.0549 s
      {109'851, "00:00:00.10"},     // tick 2: 0.1098 s
      {60'000'000, "00:00:59.97"},  // tick 1092 of the first minute
      {3'600'000'000, "00:59:59.98"},
      {43'200'000'000, "11:59:59.99"},  // noon falls inside tick 786520, which began just before
      {49'530'250'000, "13:45:30.21"},
      {86'399'942'928, "23:59:59.88"},  // tick 1573038
      {86'399'942'929, "23:59:59.94"},  // tick 1573039, the day's last
      {86'399'999'999, "00:00:00.00"},  // the count reached 1573040 and went back to 0
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.time, shown(pc_tick_time(r.microseconds))) << r.microseconds;
  }
}

TEST(PcTickTime, ReadingsWithinOneTickAreEqual) {
  const std::string first = shown(pc_tick_time(54'926));
  // Tick 2 starts just before 109,851 us, so the loop stays within tick 1. The stride of 997 takes
  // 56 samples across it.
  for (std::int64_t us = 54'926; us < 109'851; us += 997) {
    EXPECT_EQ(first, shown(pc_tick_time(us))) << us;
  }
}

TEST(ParseClock, SettingsAndTheirReadings) {
  struct Row {
    const char* text;
    const char* readings[3];
  };
  // The rows cover a clock that stands still, a step across midnight and a step longer than a day.
  // In the last, 9999999 less a day of 8640000 leaves 1359999 hundredths, 03:46:39.99; the next
  // reading is twice that, 07:33:19.98.
  const Row rows[] = {
      {"12:00:00.00", {"12:00:00.00", "12:00:00.00", "12:00:00.00"}},
      {"23:59:59.99+1", {"23:59:59.99", "00:00:00.00", "00:00:00.01"}},
      {"00:00:00.00+9999999", {"00:00:00.00", "03:46:39.99", "07:33:19.98"}},
  };
  for (const Row& r : rows) {
    std::string error;
    const std::optional<ClockSetting> setting = parse_clock(r.text, &error);
    ASSERT_TRUE(setting) << r.text;
    EXPECT_EQ(ClockSetting::Kind::scripted, setting->kind) << r.text;
    // Each row needs its own TimeSource, because a reading depends on the ones before it.
    TimeSource clock(*setting);
    for (const char* reading : r.readings) EXPECT_EQ(reading, shown(clock.now())) << r.text;
  }
  std::string error;
  const std::optional<ClockSetting> pc = parse_clock("pc", &error);
  ASSERT_TRUE(pc);
  // Only the kind is checked, as a reading would depend on the real time of day.
  EXPECT_EQ(ClockSetting::Kind::pc_ticks, pc->kind);
}

TEST(ParseClock, BadFormsNameTheValueEscapedAndTheRanges) {
  const std::string expected =
      ": expected pc, HH:MM:SS.cc (00:00:00.00 to 23:59:59.99) or HH:MM:SS.cc+STEP (STEP 0 to "
      "9999999 hundredths)";
  struct Row {
    std::string_view text;
    const char* shown;
  };
  // Each row breaks one rule: letter case, the range of a field, its width, an empty, too long or
  // signed step, or a trailing space. The last holds a raw escape byte, which must come back as
  // visible text so that the message cannot act on a terminal.
  const Row rows[] = {{"", "\"\""},
                      {"PC", "\"PC\""},
                      {"24:00:00.00", "\"24:00:00.00\""},
                      {"12:60:00.00", "\"12:60:00.00\""},
                      {"12:00:60.00", "\"12:00:60.00\""},
                      {"12:00:00.0", "\"12:00:00.0\""},
                      {"12:00:00.00+", "\"12:00:00.00+\""},
                      {"12:00:00.00+10000000", "\"12:00:00.00+10000000\""},
                      {"12:00:00.00+-1", "\"12:00:00.00+-1\""},
                      {"12:00:00.00 ", "\"12:00:00.00 \""},
                      {"\x1B[31m12:00:00.00", "\"\\x1B[31m12:00:00.00\""}};
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(parse_clock(r.text, &error)) << r.shown;
    // Comparing the whole message also pins the quotes and the stated ranges, so a change to the
    // wording in parse_clock() has to be made here too.
    EXPECT_EQ(std::string("bad clock ") + r.shown + expected, error);
  }
}

}  // namespace
}  // namespace frontends::run
