// The keys' effects, their trace lines, and the one title they share.
#include "frontends/window/window_habits.h"

#include <ctime>

#include "frontends/window/picture_save.h"

namespace frontends::window {

void WindowHabits::take(WindowKey key, platform::Machine& m, std::uint64_t now_ms) {
  if (key == WindowKey::fullscreen) {
    const bool on = system_.toggle_fullscreen();
    m.trace().line(on ? "window fullscreen=on" : "window fullscreen=off");
    return;
  }
  const SavedPicture saved = save_picture(m.display(), ".", std::time(nullptr));
  if (saved.error.empty()) {
    note_ = "saved " + saved.name;
    m.trace().line("window saved=" + saved.name);
  } else {
    note_ = saved.error;
    m.trace().line("window save failed=" + saved.name);
  }
  note_until_ms_ = now_ms + kNoteMs;
  show_title();
}

void WindowHabits::set_held(bool held) {
  held_ = held;
  show_title();
}

void WindowHabits::tick(std::uint64_t now_ms) {
  if (note_.empty() || now_ms < note_until_ms_) return;
  note_.clear();
  show_title();
}

void WindowHabits::show_title() {
  std::string title = kWindowTitle;
  if (!note_.empty()) {
    title += " - " + note_;
  } else if (held_) {
    title = kHeldTitle;
  }
  if (title == shown_) return;
  system_.set_title(title);
  shown_ = title;
}

}  // namespace frontends::window
