// The Pause key: a hold that the next keystroke ends without reaching the queue, and its trace.
#include "frontends/keyboard/pause_hold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

// Checks which chords count as the Pause, then plays lists of key presses through a PauseHold.
// Each list is judged by three results: the keystrokes left in the keyboard's queue, the trace
// lines written, and whether the hold still lasts.
TEST(IsPause, ThePauseKeyWithoutCtrl) {
  EXPECT_TRUE(is_pause({PcKey::pause, {}}));
  EXPECT_TRUE(is_pause({PcKey::pause, {.shift = true, .alt = true}}));
  EXPECT_FALSE(is_pause({PcKey::pause, {.ctrl = true}}));
  EXPECT_FALSE(is_pause({PcKey::scroll_lock, {}}));
}

TEST(PauseHold, TheNextKeystrokeOnlyEndsTheHold) {
  // In the last case the second Pause adds no trace line, x ends the hold without being queued,
  // and the third Pause begins a new hold, so "pause" appears twice and held is true.
  const struct {
    const char* what;
    std::vector<KeyInput> presses;
    std::vector<Keystroke> queued;
    std::vector<std::string> trace;
    bool held;
  } cases[] = {
      {"no pause",
       {Keystroke{'a', 0x1E}, Keystroke{'b', 0x30}},
       {{'a', 0x1E}, {'b', 0x30}},
       {},
       false},
      {"held", {Keystroke{'a', 0x1E}, PauseKey{}}, {{'a', 0x1E}}, {"pause"}, true},
      {"a key ends it, the next is typed",
       {PauseKey{}, Keystroke{'x', 0x2D}, Keystroke{'y', 0x15}},
       {{'y', 0x15}},
       {"pause", "pause ends char=78 scan=2D"},
       false},
      {"Ctrl+Break only ends it too",
       {PauseKey{}, kCtrlBreak},
       {},
       {"pause", "pause ends char=00 scan=00"},
       false},
      {"Pause again changes nothing",
       {PauseKey{}, PauseKey{}, Keystroke{'x', 0x2D}, PauseKey{}},
       {},
       {"pause", "pause ends char=78 scan=2D", "pause"},
       true},
  };
  for (const auto& c : cases) {
    // Keyboard, trace and hold are new for each case, so no hold or queued key carries over.
    platform::Keyboard keyboard;
    platform::Trace trace;
    std::vector<std::string> lines;
    trace.attach([&lines](std::string_view line) { lines.emplace_back(line); });
    PauseHold hold;
    for (const KeyInput& press : c.presses) hold.take(press, keyboard, trace);
    std::vector<Keystroke> queued;
    while (!keyboard.empty()) queued.push_back(keyboard.read_key(platform::KeyService::enhanced));
    EXPECT_EQ(queued, c.queued) << c.what;
    EXPECT_EQ(lines, c.trace) << c.what;
    EXPECT_EQ(hold.held(), c.held) << c.what;
  }
}

}  // namespace
}  // namespace frontends::keyboard
