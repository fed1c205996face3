// The line editor's entry: up to 255 bytes, the cursor index into them and the insert mode, with
// the editing operations of the keys. Pure data; the screen is entry_display's.
#ifndef CONSOLE_ENTRY_BUFFER_H_
#define CONSOLE_ENTRY_BUFFER_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

inline constexpr std::size_t kMaxEntry = 255;

class EntryBuffer {
 public:
  std::string_view bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t cursor() const { return cursor_; }
  bool at_end() const { return cursor_ == bytes_.size(); }
  bool insert_mode() const { return insert_mode_; }

  // Puts `group` in at the cursor (inserted or over the bytes there) and moves the cursor past
  // it. Returns false, changing nothing, when the entry would grow past 255 bytes.
  bool put_group(std::string_view group);
  // The number of blanks a Tab puts in: up to the next multiple of 8 from the entry's start.
  std::size_t tab_width() const { return 8 - cursor_ % 8; }

  // Backspace: the byte left of the cursor, or the one under it at index 0.
  void delete_left();
  void delete_under();
  void cursor_left();
  // Moves right; at the end it does nothing and returns false (the key then types a blank).
  bool cursor_right();
  void cursor_to_start() { cursor_ = 0; }
  void cursor_to_end() { cursor_ = bytes_.size(); }
  // Words are runs of digits and ASCII letters; every other byte separates them.
  void word_left();
  void word_right();
  void erase_to_end() { bytes_.resize(cursor_); }
  void erase_entry();
  void set_insert_mode(bool on) { insert_mode_ = on; }

 private:
  std::string bytes_;
  std::size_t cursor_ = 0;
  bool insert_mode_ = false;
};

}  // namespace console

#endif  // CONSOLE_ENTRY_BUFFER_H_
