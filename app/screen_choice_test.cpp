// The auto choice of screen, over every combination of what the machine offers.
#include "app/screen_choice.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Checks choose_screen with stub probes in place of a real terminal or display: yes and no answer
// for the two probe functions in a table of facts, while a second test passes probes that record a
// failure if they are called at all.
bool yes() { return true; }
bool no() { return false; }

TEST(ChooseScreen, AutoPrefersPixelTerminalThenWindowThenCharacterArtThenNone) {
  struct Row {
    bool pixels, window, terminal;
    Screen expected;
  };
  // Three facts make eight rows. In the last, pixels without a terminal screen still give none.
  const Row rows[] = {
      {true, true, true, Screen::terminal}, {true, false, true, Screen::terminal},
      {false, true, true, Screen::window},  {false, true, false, Screen::window},
      {true, true, false, Screen::window},  {false, false, true, Screen::terminal},
      {false, false, false, Screen::none},  {true, false, false, Screen::none},
  };
  for (const Row& r : rows) {
    const ScreenFacts facts{r.pixels ? yes : no, r.window ? yes : no, r.terminal};
    EXPECT_EQ(choose_screen(Screen::automatic, facts), r.expected)
        << r.pixels << r.window << r.terminal;
  }
}

TEST(ChooseScreen, AnAskedScreenStandsWithoutProbing) {
  const auto fails = []() -> bool {
    ADD_FAILURE() << "probed";
    return true;
  };
  const ScreenFacts facts{fails, fails, true};
  for (Screen s : {Screen::terminal, Screen::window, Screen::none}) {
    EXPECT_EQ(choose_screen(s, facts), s);
  }
}

}  // namespace
}  // namespace app
