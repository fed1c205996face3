// The line editor's loop: keystrokes are read (or bytes of redirected standard input), typed
// characters gathered into groups of up to 16, and each action carried out on the entry and
// shown on the screen.
#include "console/line_entry.h"

#include <optional>

#include "console/entry_buffer.h"
#include "console/entry_display.h"
#include "console/entry_keys.h"
#include "console/text_screen.h"
#include "runtime/errors.h"
#include "runtime/key_lookahead.h"
#include "runtime/label_row.h"

namespace console {
namespace {

constexpr std::uint16_t kUnderlineCursor = 0x0707;  // overwrite mode
constexpr std::uint16_t kHalfBlockCursor = 0x0407;  // insert mode
constexpr std::size_t kGroupSize = 16;
constexpr int kInputPastEnd = 62;

void write_stdout(runtime::Runtime& rt, std::string_view bytes) {
  rt.machine.dos().write_stdout(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

class LineEditor {
 public:
  explicit LineEditor(runtime::Runtime& rt) : rt_(rt) {
    // With both standard handles redirected the entry is shown nowhere.
    if (!input_redirected() || !rt_.startup.console_output_redirected) display_.emplace(rt_);
  }

  std::string run() {
    for (;;) {
      if (!pending_.empty() && !input_redirected() && !runtime::keystroke_waiting(rt_)) {
        put_pending();
      }
      const EntryKey key = next_key();
      if (key.action == EntryAction::type) {
        if (pending_.size() == kGroupSize) put_pending();
        pending_.push_back(static_cast<char>(key.byte));
        continue;
      }
      put_pending();
      if (ends_insert_mode(key.action)) entry_.set_insert_mode(false);
      if (key.action == EntryAction::accept) return accept();
      act(key.action);
    }
  }

 private:
  bool input_redirected() const { return rt_.startup.console_input_redirected; }

  EntryKey next_key() {
    if (input_redirected()) {
      const std::optional<std::uint8_t> b = rt_.machine.dos().read_stdin_byte();
      if (!b) input_ended();
      return classify_input_byte(*b);
    }
    return classify_keystroke(wait_keystroke(), rt_.startup.key_service);
  }

  // The hardware cursor shows only while the editor waits, in the shape of the mode.
  platform::Keystroke wait_keystroke() {
    platform::VideoBios& video = rt_.machine.video();
    video.set_cursor_type(entry_.insert_mode() ? kHalfBlockCursor : kUnderlineCursor);
    if (!runtime::keystroke_waiting(rt_)) rt_.machine.host().present(rt_.machine);
    const platform::Keystroke k = runtime::wait_keystroke(rt_);
    video.set_cursor_type(platform::kCursorOff);
    return k;
  }

  void act(EntryAction a) {
    switch (a) {
      case EntryAction::delete_left:
        entry_.delete_left();
        break;
      case EntryAction::delete_under:
        entry_.delete_under();
        break;
      case EntryAction::cursor_left:
        entry_.cursor_left();
        break;
      case EntryAction::cursor_right:
        if (!entry_.cursor_right()) pending_.push_back(' ');  // at the end Right types a blank
        break;
      case EntryAction::cursor_to_start:
        entry_.cursor_to_start();
        break;
      case EntryAction::cursor_to_end:
        entry_.cursor_to_end();
        break;
      case EntryAction::word_left:
        entry_.word_left();
        break;
      case EntryAction::word_right:
        entry_.word_right();
        break;
      case EntryAction::erase_to_end:
        entry_.erase_to_end();
        break;
      case EntryAction::erase_entry:
        entry_.erase_entry();
        break;
      case EntryAction::toggle_insert:
        entry_.set_insert_mode(!entry_.insert_mode());
        break;
      case EntryAction::tab:
        put(std::string(entry_.tab_width(), ' '));
        break;
      case EntryAction::label_line:
        rt_.screen.label_line_shown = !rt_.screen.label_line_shown;
        runtime::redraw_label_row(rt_, kTextAttr);
        break;
      case EntryAction::brk:
        break_entry();
      case EntryAction::bell:
        sound_bell(rt_);
        break;
      case EntryAction::type:
      case EntryAction::accept:
      case EntryAction::no_action:
      case EntryAction::silent:
        break;
    }
    show();
  }

  void put_pending() {
    if (pending_.empty()) return;
    put(pending_);
    pending_.clear();
  }

  // A group that does not fit is dropped whole, with one bell.
  void put(std::string_view group) {
    if (entry_.put_group(group)) {
      show();
    } else {
      sound_bell(rt_);
    }
  }

  void show() {
    if (display_) display_->update(entry_.bytes(), entry_.cursor());
  }

  void move_to_end() {
    entry_.cursor_to_end();
    show();
  }

  std::string accept() {
    move_to_end();
    if (rt_.startup.console_output_redirected) write_stdout(rt_, entry_.bytes());
    return std::string(entry_.bytes());
  }

  [[noreturn]] void break_entry() {
    move_to_end();
    runtime::report_break(rt_);
  }

  [[noreturn]] void input_ended() {
    put_pending();
    move_to_end();
    runtime::raise_error(rt_, kInputPastEnd);
  }

  runtime::Runtime& rt_;
  EntryBuffer entry_;
  std::optional<EntryDisplay> display_;
  std::string pending_;  // typed characters not yet put into the entry
};

}  // namespace

std::string read_entry(runtime::Runtime& rt) { return LineEditor(rt).run(); }

std::string ask_line(runtime::Runtime& rt, std::string_view prompt) {
  put_text(rt, prompt);
  put_char(rt, '?');
  put_char(rt, ' ');
  std::string entry = read_entry(rt);
  new_line(rt);
  // The entry was echoed on the screen, so the screen gets its new line too.
  if (rt.startup.console_output_redirected && !rt.startup.console_input_redirected) {
    screen_new_line(rt);
  }
  return entry;
}

}  // namespace console
