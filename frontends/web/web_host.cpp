// Frames at most once a browser frame, keys from the page after the typed-ahead ones, pacing by
// suspending until the pixels drawn are due, and a turn for the browser in every frame when the
// drawing goes flat out.
#include "frontends/web/web_host.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "frontends/picture/text_cursor.h"
#include "frontends/web/page.h"
#include "frontends/web/web_keys.h"
#include "platform/machine.h"
#include "platform/screen_image.h"

namespace frontends::web {
namespace {

constexpr auto kFrameMs = static_cast<int>(run::kFrameInterval.count());
// Flat out, the clock is read every this many presents (a figure each): reading it costs about
// as much as drawing a small figure.
constexpr unsigned kPresentsPerClockReading = 16;

// Whether the blinking text cursor is in its "on" phase now, by the page's clock.
bool cursor_phase_on() {
  return static_cast<std::uint64_t>(page_now_ms()) / picture::kCursorBlinkMs % 2 == 0;
}

// The keystroke (or the Pause) of the user's next key event; nothing when none is waiting. Events
// that type nothing give an empty one.
std::optional<std::optional<keyboard::KeyInput>> take_user_key(WebKeyboard& keyboard) {
  std::array<char, 64> code{};
  std::array<char, 64> key{};
  const int modifiers = page_take_key(code.data(), static_cast<int>(code.size()), key.data(),
                                      static_cast<int>(key.size()));
  if (modifiers < 0) return std::nullopt;
  const auto held = [modifiers](int bit) { return (modifiers & bit) != 0; };
  const WebKeyEvent event{code.data(),
                          key.data(),
                          {.shift = held(1),
                           .ctrl = held(2),
                           .alt = held(4),
                           .caps_lock = held(16),
                           .num_lock = held(32)},
                          held(8)};
  if (!held(64)) return keyboard.key_down(event);
  std::optional<keyboard::KeyInput> released;
  if (const std::optional<platform::Keystroke> k = keyboard.key_up(event)) released = *k;
  return released;
}

}  // namespace

WebHost::WebHost(WebOptions options)
    : time_(options.run.clock),
      keys_(std::move(options.keys)),
      pace_(options.run.pixels_per_second),
      last_frame_ms_(page_now_ms()),
      last_turn_ms_(last_frame_ms_) {}

void WebHost::pump_input(platform::Machine& m) {
  keys_.type_due(m.keyboard());
  // The keyboard goes on where the keys typed ahead end.
  if (!keys_.typed_all()) return;
  take_user_keys(m);
  if (pause_.held()) hold(m);
}

void WebHost::take_user_keys(platform::Machine& m) {
  while (const auto typed = take_user_key(user_keys_)) {
    if (*typed) pause_.take(**typed, m.keyboard(), m.trace());
  }
}

void WebHost::hold(platform::Machine& m) {
  draw(m, true);
  while (pause_.held()) {
    page_sleep(kFrameMs);
    take_user_keys(m);
    draw(m, false);
  }
  pace_.restart(m.display().pixels_written);
}

void WebHost::wait_for_key(platform::Machine& m, platform::KeyWait) {
  pump_input(m);
  // A key typed ahead is read at once: the screen is shown when a frame is due, as while drawing.
  draw(m, m.keyboard().empty());
  if (m.keyboard().empty()) {
    page_waiting(1);
    while (m.keyboard().empty()) {
      page_sleep(kFrameMs);
      pump_input(m);
      draw(m, false);
    }
    page_waiting(0);
  }
  pace_.restart(m.display().pixels_written);  // time spent waiting is not owed to the drawing
}

void WebHost::present(platform::Machine& m) {
  if (!pace_.paced()) {
    if (++presents_since_clock_ < kPresentsPerClockReading) return;
    presents_since_clock_ = 0;
    const double ms = page_now_ms();
    if (ms - last_turn_ms_ < kFrameMs) return;
    last_turn_ms_ = ms;
    pump_input(m);
    draw(m, true);
    page_yield();
    return;
  }
  // Until the pixels drawn are due, the page stays live.
  pump_input(m);
  pace_.keep(
      m.display().pixels_written, [&m] { return !m.keyboard().empty(); },
      [&](std::chrono::milliseconds ms) {
        draw(m, false);
        page_sleep(static_cast<int>(std::min<std::int64_t>(ms.count(), kFrameMs)));
        pump_input(m);
      });
  draw(m, false);
}

void WebHost::figure_complete(platform::Machine& m) {
  present(m);
  pace_.figure_complete(m.display().pixels_written);
  keys_.figure_complete();
}

void WebHost::bell() { page_bell(); }

void WebHost::finish(platform::Machine& m) {
  keep_final(m);  // when the run ended before the display was put back
  draw(m, true);
}

void WebHost::draw(const platform::Machine& m, bool now) {
  const platform::Display& d = m.display();
  const double ms = page_now_ms();
  const bool cursor = picture::text_cursor_shown(d) && cursor_phase_on();
  if (shown_anything_ && d.generation == shown_generation_ && cursor == shown_cursor_) return;
  if (!now && ms - last_frame_ms_ < kFrameMs) return;
  platform::IndexedImage picture = platform::screen_image(d);
  send(picture, true);
  if (cursor) {
    picture::draw_text_cursor(d, picture);
    send(picture, false);
  }
  shown_anything_ = true;
  shown_generation_ = d.generation;
  shown_cursor_ = cursor;
  last_frame_ms_ = ms;
}

void WebHost::send(const platform::IndexedImage& picture, bool is_screen) {
  rgba_.resize(picture.pixels.size() * 4);
  auto out = rgba_.begin();
  for (const std::uint8_t index : picture.pixels) {
    const platform::Rgb8 c = picture.palette[index];
    *out++ = c.r;
    *out++ = c.g;
    *out++ = c.b;
    *out++ = 255;
  }
  page_show(rgba_.data(), picture.width, picture.height, is_screen ? 1 : 0);
}

void WebHost::keep_final(const platform::Machine& m) {
  if (final_kept_) return;
  final_kept_ = true;
  const platform::IndexedImage picture = platform::screen_image(m.display());
  send(picture, true);
  page_keep_final(rgba_.data(), picture.width, picture.height);
}

}  // namespace frontends::web
