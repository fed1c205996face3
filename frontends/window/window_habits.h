// The window's own keys at work (window_keys.h says which they are): full screen toggled, the
// picture saved now in the current folder (picture_save.h), each traced; and the window's title,
// which names the keys while the Pause holds the program and tells a saved picture's name (or why
// it could not be saved) for a few seconds.
#ifndef FRONTENDS_WINDOW_WINDOW_HABITS_H_
#define FRONTENDS_WINDOW_WINDOW_HABITS_H_

#include <cstdint>
#include <string>

#include "frontends/window/window_system.h"
#include "platform/machine.h"

namespace frontends::window {

// The title while the Pause holds the program.
inline constexpr const char* kHeldTitle =
    "rings - held by Pause: a key goes on - Alt+Enter: full screen, PrtSc: save the picture";
// How long the title tells of a picture saved.
inline constexpr std::uint64_t kNoteMs = 4000;

class WindowHabits {
 public:
  explicit WindowHabits(WindowSystem& system) : system_(system) {}

  // Acts on `key` with the machine as it is; `now_ms` on the host's clock.
  void take(WindowKey key, platform::Machine& m, std::uint64_t now_ms);
  // The Pause holds the program, or no longer does.
  void set_held(bool held);
  // Puts the title back once a note's few seconds are over.
  void tick(std::uint64_t now_ms);

 private:
  void show_title();

  WindowSystem& system_;
  bool held_ = false;
  std::string note_;  // what the title tells for a few seconds, or empty
  std::uint64_t note_until_ms_ = 0;
  std::string shown_ = kWindowTitle;
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_HABITS_H_
