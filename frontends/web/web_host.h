// The web screen: the display on the page's canvas, keystrokes from the page's key events (after
// the keys typed ahead in the page's address), the bell through Web Audio, the pace of the other
// watched screens. Waiting gives the browser its turn (the program is suspended, not blocked),
// until a key event or the next thing due: the pace's next step, the cursor's next blink. The
// Pause key holds the program until the next key, the page staying live.
#ifndef FRONTENDS_WEB_WEB_HOST_H_
#define FRONTENDS_WEB_WEB_HOST_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/keyboard/key_script.h"
#include "frontends/keyboard/pause_hold.h"
#include "frontends/keyboard/scripted_keys.h"
#include "frontends/picture/placement.h"
#include "frontends/run/pace.h"
#include "frontends/run/run_settings.h"
#include "frontends/run/time_source.h"
#include "frontends/web/web_keys.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/indexed_image.h"

namespace frontends::web {

struct WebOptions {
  keyboard::KeyScript keys;
  run::RunSettings run;
  // The shape the page's drawing gives the picture, as the window's (picture/placement.h).
  picture::Aspect aspect = picture::Aspect::monitor;
};

class WebHost : public platform::Host {
 public:
  explicit WebHost(WebOptions options);

  void pump_input(platform::Machine& m) override;
  void wait_for_key(platform::Machine& m, platform::KeyWait why) override;
  void present(platform::Machine& m) override;
  void before_restore(platform::Machine& m) override { keep_final(m); }
  void figure_complete(platform::Machine& m) override;
  // The page's reading where it replays a run, else the clock's own (read either way, so that a
  // scripted one goes on where the replay's readings end).
  platform::TimeOfDay time_of_day() override;
  void bell() override;
  void pause() override {}  // wait_for_key shows the prompt at once
  void finish(platform::Machine& m) override;

 private:
  // The user's key events that have come, through the Pause's hold.
  void take_user_keys(platform::Machine& m);
  // While the Pause key holds the program, the page is shown and served, and the time held is
  // not owed to the drawing.
  void hold(platform::Machine& m);
  // Whether the cursor, where there is one, is lit at `ms` of the page's clock.
  bool cursor_on(double ms) const;
  // Milliseconds until the cursor changes (just after), or -1 when it does not.
  int until_blink(const platform::Display& d) const;
  // Shows the display when it changed (or the cursor blinked), at most once a frame unless `now`.
  void draw(const platform::Machine& m, bool now);
  // Paints the parts of `picture` that differ from what the canvas shows.
  void show(platform::IndexedImage picture);
  // The screenshot's picture, kept once.
  void keep_final(const platform::Machine& m);

  run::TimeSource time_;
  keyboard::ScriptedKeys keys_;
  WebKeyboard user_keys_;
  keyboard::PauseHold pause_;
  run::Pace pace_;
  platform::IndexedImage screen_;         // the screen as the page has it, without the cursor
  std::vector<std::uint8_t> screen_rgb_;  // its palette as RGB triples
  platform::IndexedImage shown_;          // what the canvas shows: the screen and the cursor
  std::vector<std::uint8_t> rgba_;        // a part of it being painted
  std::uint64_t shown_generation_ = 0;
  bool shown_anything_ = false;
  bool shown_cursor_ = false;
  double last_frame_ms_;          // when the page last showed the display
  double last_turn_ms_;           // when the browser last had its turn while drawing flat out
  double blinking_until_ms_ = 0;  // when the cursor stops blinking in the wait for a key
  unsigned presents_since_clock_ = 0;
  bool final_kept_ = false;
};

}  // namespace frontends::web

#endif  // FRONTENDS_WEB_WEB_HOST_H_
