// What each keystroke means to the line editor: an editing action, a typed byte, a bell or
// nothing. Keystrokes from the keyboard and bytes from redirected standard input are judged here.
#ifndef CONSOLE_ENTRY_KEYS_H_
#define CONSOLE_ENTRY_KEYS_H_

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/keystroke.h"

namespace console {

enum class EntryAction : std::uint8_t {
  type,  // the byte goes into the entry like a letter
  accept,
  delete_left,
  delete_under,
  cursor_left,
  cursor_right,
  cursor_to_start,
  cursor_to_end,
  word_left,
  word_right,
  erase_to_end,
  erase_entry,
  toggle_insert,
  tab,
  label_line,
  no_action,  // Ctrl+Enter: nothing, but insert mode goes off
  brk,
  silent,  // ignored without a sound
  bell,
};

struct EntryKey {
  EntryAction action = EntryAction::silent;
  std::uint8_t byte = 0;  // for `type`
  friend bool operator==(const EntryKey&, const EntryKey&) = default;
};

// A keystroke from the keyboard service in use.
EntryKey classify_keystroke(platform::Keystroke k, platform::KeyService service);
// A byte of redirected standard input: 0 is typed as 254, 254 rings the bell, 253 is typed.
EntryKey classify_input_byte(std::uint8_t b);
// Whether the action switches insert mode off before it is carried out.
bool ends_insert_mode(EntryAction a);

}  // namespace console

#endif  // CONSOLE_ENTRY_KEYS_H_
