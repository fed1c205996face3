// The exit list, in its order. The interrupt vectors, DOS break checking and fault handlers that
// a PC would have put back next do not exist on this platform; nothing stands for them.
#include "runtime/exit_list.h"

#include <string_view>

#include "runtime/adapter.h"
#include "runtime/key_lookahead.h"
#include "runtime/label_row.h"
#include "runtime/message_table.h"

namespace runtime {
namespace {

void put(Runtime& rt, std::string_view text) { rt.machine.dos().direct_console_output(text); }

void key_prompt(Runtime& rt) {
  put(rt, "\r\n");
  put(rt, *lookup_message(kHitAnyKey));
  rt.machine.host().present(rt.machine);
  rt.machine.host().pause();
  rt.key_lookahead.reset();
  trace_keystroke(rt, rt.machine.dos().flush_and_read_key());
  put(rt, "\r\n");
}

void restore_display(Runtime& rt) {
  platform::Machine& m = rt.machine;
  const DisplayAtStart& start = rt.startup.display;
  bool differs = false;
  if (!rt.startup.adapter.is_vga && m.bios().equipment != start.equipment) {
    m.bios().equipment = start.equipment;
    examine_adapter(rt);
    differs = true;
  }
  const platform::VideoMode now = m.display().mode;
  differs = differs || now != start.mode;
  rt.screen.cols = start.mode.cols;
  rt.screen.rows = start.mode.rows;
  platform::VideoBios& video = m.video();
  if (differs) {
    video.set_video_mode(start.mode);  // the scan lines and the 8 x 8 set follow from the rows
    video.set_cursor_position(0, 0);
    rt.screen.row = 1;
    rt.screen.col = 1;
    redraw_label_row(rt, 0x07);
  }
  if (m.display().adapter != platform::Adapter::mono) {
    video.set_palette_registers(platform::default_palette_registers());
  }
  video.set_active_page(start.active_page);
  video.set_cursor_type(start.cursor_shape);
}

}  // namespace

void run_exit_list(Runtime& rt) {
  const StartupFacts& facts = rt.startup;
  if (rt.errors.current_error != 0 && !rt.errors.user_left && !facts.console_input_redirected &&
      !facts.console_output_redirected) {
    key_prompt(rt);
  }
  rt.machine.host().before_restore(rt.machine);
  if (rt.screen.screen_used) restore_display(rt);
  rt.machine.host().present(rt.machine);
}

}  // namespace runtime
