// The keyboard queue and the keyboard BIOS check and read services, standard and enhanced.
// The queue always holds keystrokes in the enhanced form (224 marks the grey keys, F11 and F12
// exist); the standard services translate them as an old BIOS would.
#ifndef PLATFORM_KEYBOARD_H_
#define PLATFORM_KEYBOARD_H_

#include <deque>
#include <optional>

#include "platform/keystroke.h"

namespace platform {

enum class KeyService { standard, enhanced };

class Keyboard {
 public:
  // Called by a front end (the keyboard interrupt): the keystroke goes to the back of the queue.
  void type(Keystroke k) { queue_.push_back(k); }

  // The next keystroke without removing it, or nothing when the queue is empty. The standard
  // service drops keystrokes it cannot deliver, as an old BIOS does.
  std::optional<Keystroke> check_key(KeyService service);
  // Removes and returns the next keystroke. REQUIRES: check_key(service) has a value.
  Keystroke read_key(KeyService service);

  void flush() { queue_.clear(); }
  bool empty() const { return queue_.empty(); }
  std::size_t size() const { return queue_.size(); }

 private:
  std::deque<Keystroke> queue_;
};

}  // namespace platform

#endif  // PLATFORM_KEYBOARD_H_
