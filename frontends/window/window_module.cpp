// The window module (window.so): the window screen's SDL side (window_system.h) behind the one
// entry the program looks up. SDL's video is started once, quietly, on the displays that answered
// the probe; the window itself opens when the run is on it.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "frontends/keyboard/shown_text.h"
#include "frontends/window/bell.h"
#include "frontends/window/display_probe.h"
#include "frontends/window/key_translator.h"
#include "frontends/window/quiet_stderr.h"
#include "frontends/window/window_keys.h"
#include "frontends/window/window_system.h"
#include "frontends/window/window_view.h"
#include "frontends/window/x11_loss.h"

namespace frontends::window {
namespace {

class SdlWindowSystem : public WindowSystem {
 public:
  SdlWindowSystem() = default;
  SdlWindowSystem(const SdlWindowSystem&) = delete;
  SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;
  // Once the X connection is lost, SDL would wait forever for the window's unmapping: the window,
  // and SDL's video, are left as they are for the process's end.
  ~SdlWindowSystem() override {
    if (x_connection_lost()) static_cast<void>(view_.release());
  }
  void open_window(picture::Aspect aspect) override {
    view_ = std::make_unique<WindowView>(aspect);
    watch_x_window(view_->window());
  }
  WindowEvents take_events(int wait_ms) override;
  void show(const platform::IndexedImage& picture, bool whole) override {
    view_->show(picture, whole);
  }
  void ring() override { bell_.ring(); }
  void set_title(const std::string& title) override {
    SDL_SetWindowTitle(view_->window(), title.c_str());
  }
  bool toggle_fullscreen() override;

 private:
  void take(const SDL_Event& event, WindowEvents& events);

  // SDL is shut down after the window and the audio are gone; its video is left as it is once
  // the X connection is lost, as SDL would close its second one (x11_loss.h) and end the process.
  struct SdlShutdown {
    SdlShutdown() = default;
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
    ~SdlShutdown() {
      if (x_connection_lost()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        SDL_Quit();
      }
    }
  };

  SdlShutdown shutdown_;
  std::unique_ptr<WindowView> view_;
  Bell bell_;
  KeyTranslator keys_;
};

WindowEvents SdlWindowSystem::take_events(int wait_ms) {
  WindowEvents events;
  SDL_Event event;
  // On X the wait is ours, between two polls (x11_loss.h); SDL's own on other drivers.
  bool got = SDL_PollEvent(&event) != 0;
  if (!got && wait_ms > 0) {
    got = wait_for_x_connection(wait_ms) ? SDL_PollEvent(&event) != 0
                                         : SDL_WaitEventTimeout(&event, wait_ms) != 0;
  }
  if (got) take(event, events);
  while (!events.closed && events.lost.empty() && SDL_PollEvent(&event) != 0) take(event, events);
  if (events.lost.empty()) events.lost = x_loss();
  return events;
}

bool SdlWindowSystem::toggle_fullscreen() {
  const bool on = (SDL_GetWindowFlags(view_->window()) & SDL_WINDOW_FULLSCREEN) == 0;
  SDL_SetWindowFullscreen(view_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  return on;
}

void SdlWindowSystem::take(const SDL_Event& event, WindowEvents& events) {
  KeyInputs typed;
  switch (event.type) {
    case SDL_QUIT:
      events.closed = true;
      return;
    case SDL_KEYDOWN:
      if (const std::optional<WindowKey> own = window_key(event.key.keysym)) {
        if (event.key.repeat == 0) events.window_keys.push_back(*own);
        return;
      }
      typed = keys_.key_down(event.key.keysym);
      break;
    case SDL_KEYUP:
      typed = keys_.key_up(event.key.keysym);
      break;
    case SDL_TEXTINPUT:
      typed = keys_.text_input(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // Shown again, uncovered or resized: the window needs its whole content.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        events.exposed = true;
      }
      return;
    case SDL_SYSWMEVENT:
      if (note_x_event(event)) events.lost = x_loss();
      return;
    default:
      return;
  }
  events.typed.insert(events.typed.end(), typed.begin(), typed.end());
}

// Empty when SDL's video started on the x11 or wayland driver; otherwise why not. An
// SDL_VIDEODRIVER set in the environment still wins over the drivers asked for.
std::string start_video(const std::string& drivers) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  int failed = 0;
  {
    const QuietStderr quiet;
    failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (failed != 0) return "no display: " + keyboard::escape_controls(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "none";
  if (name == "x11" || name == "wayland") return "";
  return "no display: SDL's video driver is " + keyboard::escape_controls(name);
}

}  // namespace
}  // namespace frontends::window

extern "C" __attribute__((visibility("default"))) frontends::window::WindowSystem*
rings_start_window_system(const char* drivers, std::string* problem) {
  frontends::window::catch_x_errors();
  const frontends::window::DisplayAnswers answers = frontends::window::answering_drivers(drivers);
  if (answers.drivers.empty()) {
    *problem = "no display: " + answers.problem;
    return nullptr;
  }
  *problem = frontends::window::start_video(answers.drivers);
  if (!problem->empty()) {
    SDL_Quit();
    return nullptr;
  }
  return new frontends::window::SdlWindowSystem;
}
static_assert(
    std::is_same_v<decltype(&rings_start_window_system), frontends::window::StartWindowSystem>);
