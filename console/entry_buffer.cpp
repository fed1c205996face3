// Editing operations on the entry bytes and the cursor index.
#include "console/entry_buffer.h"

namespace console {
namespace {

bool word_byte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool EntryBuffer::put_group(std::string_view group) {
  const std::size_t n = group.size();
  if (insert_mode_) {
    if (bytes_.size() + n > kMaxEntry) return false;
    bytes_.insert(cursor_, group);
  } else {
    if (cursor_ + n > kMaxEntry) return false;
    if (cursor_ + n > bytes_.size()) bytes_.resize(cursor_ + n);
    bytes_.replace(cursor_, n, group);
  }
  cursor_ += n;
  return true;
}

void EntryBuffer::delete_left() {
  if (cursor_ > 0) {
    --cursor_;
    bytes_.erase(cursor_, 1);
  } else if (!bytes_.empty()) {
    bytes_.erase(0, 1);
  }
}

void EntryBuffer::delete_under() {
  if (cursor_ < bytes_.size()) bytes_.erase(cursor_, 1);
}

void EntryBuffer::cursor_left() {
  if (cursor_ > 0) --cursor_;
}

bool EntryBuffer::cursor_right() {
  if (at_end()) return false;
  ++cursor_;
  return true;
}

void EntryBuffer::word_left() {
  while (cursor_ > 0 && !word_byte(bytes_[cursor_ - 1])) --cursor_;
  while (cursor_ > 0 && word_byte(bytes_[cursor_ - 1])) --cursor_;
}

void EntryBuffer::word_right() {
  while (cursor_ < bytes_.size() && word_byte(bytes_[cursor_])) ++cursor_;
  while (cursor_ < bytes_.size() && !word_byte(bytes_[cursor_])) ++cursor_;
}

void EntryBuffer::erase_entry() {
  bytes_.clear();
  cursor_ = 0;
}

}  // namespace console
