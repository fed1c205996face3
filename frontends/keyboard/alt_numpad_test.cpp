// Alt with keypad digits: the numbers typed when Alt is released, and the keys that break them off.
#include "frontends/keyboard/alt_numpad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace frontends::keyboard {
namespace {

// One step: a key pressed with or without Alt held, or (key `up`) Alt released.
struct Step {
  std::optional<PcKey> key;
  bool alt = true;
  bool up = false;
};

constexpr Step kAltUp{std::nullopt, false, true};

Step digit(PcKey key) { return {key}; }

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::string typed;  // the keystrokes typed, "CCSS" each, and "k" for a key taken as a digit
};

std::string run(const std::vector<Step>& steps) {
  AltNumpad numpad;
  std::string out;
  for (const Step& s : steps) {
    if (s.up) {
      if (const auto k = numpad.alt_up()) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X ", k->char_code, k->scan_code);
        out += text;
      }
    } else if (numpad.key_down(s.key, {.alt = s.alt})) {
      out += "k";
    }
  }
  return out;
}

TEST(AltNumpadTest, DigitsHeldWithAltTypeTheirCodeWhenAltIsReleased) {
  const Case cases[] = {
      {"65 is A", {digit(PcKey::kp_6), digit(PcKey::kp_5), kAltUp}, "kk4100 "},
      {"every digit key",
       {digit(PcKey::kp_1), digit(PcKey::kp_2), digit(PcKey::kp_3), kAltUp},
       "kkk7B00 "},
      {"7, 8, 9",
       {digit(PcKey::kp_7), digit(PcKey::kp_8), digit(PcKey::kp_9), kAltUp},
       "kkk1500 "},  // 789 mod 256
      {"300 keeps its low byte",
       {digit(PcKey::kp_3), digit(PcKey::kp_0), digit(PcKey::kp_0), kAltUp},
       "kkk2C00 "},
      {"only the last three digits count",
       {digit(PcKey::kp_4), digit(PcKey::kp_0), digit(PcKey::kp_6), digit(PcKey::kp_5), kAltUp},
       "kkkk4100 "},
      {"0 types code 0", {digit(PcKey::kp_0), kAltUp}, "k0000 "},
      {"Alt alone types nothing", {kAltUp}, ""},
      {"once typed, the number is gone", {digit(PcKey::kp_9), kAltUp, kAltUp}, "k0900 "},
      {"another key breaks the number off",
       {digit(PcKey::kp_6), {PcKey::a}, digit(PcKey::kp_6), kAltUp},
       "kk0600 "},
      {"a key the PC has not breaks it off too", {digit(PcKey::kp_6), {std::nullopt}, kAltUp}, "k"},
      {"the keypad's point is no digit", {digit(PcKey::kp_6), {PcKey::kp_period}, kAltUp}, "k"},
      {"the top row's digits are no keypad digits", {{PcKey::digit6}, kAltUp}, ""},
      {"a digit without Alt is typed as itself", {{PcKey::kp_6, false}, kAltUp}, ""},
      {"a digit without Alt breaks it off",
       {digit(PcKey::kp_6), {PcKey::kp_5, false}, kAltUp},
       "k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.steps), c.typed);
  }
}

}  // namespace
}  // namespace frontends::keyboard
