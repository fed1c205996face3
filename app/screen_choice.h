// Which screen a run uses: the one asked for, or for --screen auto the best one there is.
#ifndef APP_SCREEN_CHOICE_H_
#define APP_SCREEN_CHOICE_H_

#include <functional>

namespace app {

enum class Screen { automatic, terminal, window, none };

// What the machine offers, found out only when the choice needs it.
struct ScreenFacts {
  std::function<bool()> terminal_shows_pixels;  // the terminal can draw kitty or sixel graphics
  std::function<bool()> window_opens;           // a window can really be shown on a display
  bool terminal_screen;  // a terminal screen can run here (there is a controlling terminal)
};

// --screen auto: the terminal when it shows pixels, else a window when one opens, else the
// terminal with character art, else none. Any other choice stands as asked.
Screen choose_screen(Screen asked, const ScreenFacts& facts);

}  // namespace app

#endif  // APP_SCREEN_CHOICE_H_
