// The order of preference for --screen auto.
#include "app/screen_choice.h"

namespace app {

Screen choose_screen(Screen asked, const ScreenFacts& facts) {
  if (asked != Screen::automatic) return asked;
  if (facts.terminal_screen && facts.terminal_shows_pixels()) return Screen::terminal;
  if (facts.window_opens()) return Screen::window;
  if (facts.terminal_screen) return Screen::terminal;
  return Screen::none;
}

}  // namespace app
