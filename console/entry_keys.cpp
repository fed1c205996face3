// The line editor's key table: character codes with a control meaning, and the scan codes of
// the extended keys.
#include "console/entry_keys.h"

namespace console {
namespace {

using A = EntryAction;

constexpr std::uint8_t kNotEnterable = 253;  // no keystroke can put this byte into an entry

EntryKey act(A a) { return EntryKey{a, 0}; }

// Character codes 1 to 31: an action, or a byte typed like a letter.
EntryKey control_char(std::uint8_t c) {
  switch (c) {
    case 2:
      return act(A::word_left);
    case 3:
      return act(A::brk);
    case 5:
      return act(A::erase_to_end);
    case 6:
      return act(A::word_right);
    case 7:
    case 12:
    case 30:
    case 31:
      return act(A::bell);
    case 8:
      return act(A::delete_left);
    case 9:
      return act(A::tab);
    case 10:
      return act(A::no_action);
    case 11:
      return act(A::cursor_to_start);
    case 13:
      return act(A::accept);
    case 14:
      return act(A::cursor_to_end);
    case 18:
      return act(A::toggle_insert);
    case 20:
      return act(A::label_line);
    case 21:
    case 27:
      return act(A::erase_entry);
    case 28:
      return act(A::cursor_right);
    case 29:
      return act(A::cursor_left);
    default:
      return EntryKey{A::type, c};
  }
}

bool in(std::uint8_t s, int first, int last) { return s >= first && s <= last; }

bool bell_scan(std::uint8_t s) {
  return s == 3 || s == 15 || in(s, 16, 25) || in(s, 30, 38) || in(s, 44, 50) || s == 72 ||
         s == 73 || s == 80 || s == 81 || in(s, 84, 114) || s == 118 || s == 119 ||
         in(s, 120, 132) || in(s, 135, 140);
}

// An extended key (character code 0), by its scan code.
EntryKey extended_key(std::uint8_t s) {
  switch (s) {
    case 71:
      return act(A::cursor_to_start);
    case 75:
      return act(A::cursor_left);
    case 77:
      return act(A::cursor_right);
    case 79:
      return act(A::cursor_to_end);
    case 82:
      return act(A::toggle_insert);
    case 83:
      return act(A::delete_under);
    case 115:
      return act(A::word_left);
    case 116:
      return act(A::word_right);
    case 117:
      return act(A::erase_to_end);
    default:
      break;
  }
  if (bell_scan(s)) return act(A::bell);
  return act(A::silent);  // F1 to F12 and every scan code the table does not list
}

EntryKey by_char_code(std::uint8_t c) {
  if (c == kNotEnterable) return act(A::silent);
  return c < 32 ? control_char(c) : EntryKey{A::type, c};
}

}  // namespace

EntryKey classify_keystroke(platform::Keystroke k, platform::KeyService service) {
  if (k.char_code == 0 && k.scan_code == 0) return act(A::brk);
  std::uint8_t c = k.char_code;
  if (service == platform::KeyService::enhanced && (c == 224 || c == 240)) c = 0;
  if (c == 0) return extended_key(k.scan_code);
  return by_char_code(c);
}

EntryKey classify_input_byte(std::uint8_t b) {
  switch (b) {
    case 0:
      return EntryKey{A::type, 254};
    case 254:
      return act(A::bell);
    case kNotEnterable:
      return EntryKey{A::type, kNotEnterable};
    default:
      return by_char_code(b);
  }
}

bool ends_insert_mode(EntryAction a) {
  switch (a) {
    case A::cursor_left:
    case A::cursor_right:
    case A::cursor_to_start:
    case A::cursor_to_end:
    case A::word_left:
    case A::word_right:
    case A::erase_to_end:
    case A::erase_entry:
    case A::no_action:
      return true;
    default:
      return false;
  }
}

}  // namespace console
