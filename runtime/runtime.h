// The state that the program's runtime keeps for the whole run, one struct per owner, all held by
// one Runtime next to the virtual PC it runs on.
#ifndef RUNTIME_RUNTIME_H_
#define RUNTIME_RUNTIME_H_

#include <cstdint>
#include <optional>

#include "numeric/random.h"
#include "platform/keystroke.h"
#include "platform/machine.h"

namespace runtime {

// What the adapter examination found.
struct AdapterFacts {
  std::uint8_t equipment_seen = 0;  // the equipment byte when the adapter was last examined
  bool is_vga = false;
  bool mode12_available = false;
};

// The display as it was found at start; the end of the run puts it back.
struct DisplayAtStart {
  platform::VideoMode mode;
  int cursor_row = 0;  // 0-based, as the video BIOS reports it
  int cursor_col = 0;
  std::uint16_t cursor_shape = platform::kDefaultCursor;
  int active_page = 0;
  std::uint8_t equipment = 0;
};

struct StartupFacts {
  platform::DosVersion dos_version;
  bool console_input_redirected = false;
  bool console_output_redirected = false;
  platform::KeyService key_service = platform::KeyService::standard;
  DisplayAtStart display;
  AdapterFacts adapter;
};

struct ErrorState {
  std::uint16_t current_error = 0;
  bool error_interceptor = false;  // filled while the answer is converted
  std::uint16_t call_site = 0;     // offset just past the main routine's current call
  bool exit_list_registered = false;
  bool exit_list_running = false;  // exit_with_status is running the exit list
  int exit_status = 0;             // the status that exit_with_status ends with
  bool user_left = false;          // the user asked to leave: no key prompt
};

// The text screen: its grid, the output cursor (1-based; column cols + 1 is a pending wrap),
// the label row's state, and whether the program has used the screen at all.
struct TextScreen {
  int cols = 80;
  int rows = 25;
  int row = 1;
  int col = 1;
  bool label_line_shown = false;
  bool screen_used = false;
};

struct ScreenPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct View {
  std::int16_t left = 0, top = 0, right = 639, bottom = 479;
};

// What entering mode 12 sets up and the drawing operations share.
struct GraphicsState {
  View view;
  ScreenPoint view_origin;
  ScreenPoint last_point{320, 240};
  std::uint8_t drawing_colour = 15;
  std::uint8_t foreground_colour = 15;
  std::uint16_t line_style = 0xFFFF;
};

struct Runtime {
  explicit Runtime(platform::Machine& m) : machine(m) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  platform::Machine& machine;
  StartupFacts startup;
  ErrorState errors;
  TextScreen screen;
  GraphicsState graphics;
  numeric::RandomState random_state;
  std::optional<platform::Keystroke> key_lookahead;
};

}  // namespace runtime

#endif  // RUNTIME_RUNTIME_H_
