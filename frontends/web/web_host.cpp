// Frames at most once a browser frame, with only the parts that changed painted; keys from the
// page after the typed-ahead ones; pacing by suspending until the pixels drawn are due or a key
// comes; a turn for the browser in every frame when the drawing goes flat out.
#include "frontends/web/web_host.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "frontends/picture/damage.h"
#include "frontends/picture/text_cursor.h"
#include "frontends/web/page.h"
#include "frontends/web/web_keys.h"
#include "platform/machine.h"
#include "platform/screen_image.h"

namespace frontends::web {
namespace {

// The page shows a new frame at most 30 times a second, where the window shows 60: each frame
// costs a browser several milliseconds of compositing however little changed
// (bench/web_idle_cpu.mjs), which at 60 a second would be four times the window's whole cost.
constexpr int kFrameMs = 2 * static_cast<int>(run::kFrameInterval.count());
// The cursor blinks for this long into a wait for a key, then stays lit until the next key, as
// a desktop's text cursors do: a page left at the question costs nothing. Its every blink costs
// a frame.
constexpr double kBlinkingMs = 10'000;
// Flat out, the clock is read every this many presents (a figure each): reading it costs about
// as much as drawing a small figure.
constexpr unsigned kPresentsPerClockReading = 16;
// The canvas is painted in tiles of this many pixels a side that hold a change, joined in rows.
constexpr int kTile = 32;

// Whether the blinking text cursor is in its "on" phase at `ms` of the page's clock.
bool cursor_phase_on(double ms) {
  return static_cast<std::uint64_t>(ms) / picture::kCursorBlinkMs % 2 == 0;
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
  // A keystroke of a run the page replays, as it is.
  if (held(128)) {
    return std::optional<keyboard::KeyInput>(platform::Keystroke{
        static_cast<std::uint8_t>(modifiers >> 16), static_cast<std::uint8_t>(modifiers >> 8)});
  }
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

std::vector<std::uint8_t> rgb_triples(const std::vector<platform::Rgb8>& palette) {
  std::vector<std::uint8_t> out;
  out.reserve(palette.size() * 3);
  for (const platform::Rgb8 c : palette) out.insert(out.end(), {c.r, c.g, c.b});
  return out;
}

// `rect` of `picture` as RGBA into `out`.
void to_rgba(const platform::IndexedImage& picture, const picture::PixelRect& rect,
             std::vector<std::uint8_t>& out) {
  out.resize(static_cast<std::size_t>(rect.width * rect.height) * 4);
  auto at = out.begin();
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* row = &picture.pixels[static_cast<std::size_t>(y * picture.width)];
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const platform::Rgb8 c = picture.palette[row[x]];
      *at++ = c.r;
      *at++ = c.g;
      *at++ = c.b;
      *at++ = 255;
    }
  }
}

}  // namespace

WebHost::WebHost(WebOptions options)
    : time_(options.run.clock),
      keys_(std::move(options.keys)),
      pace_(options.run.pixels_per_second),
      last_frame_ms_(page_now_ms()),
      last_turn_ms_(last_frame_ms_) {
  page_frame(options.aspect == picture::Aspect::square ? 1 : 0);
}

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
    page_wait(until_blink(m.display()));
    take_user_keys(m);
    draw(m, true);
  }
  pace_.restart(m.display().pixels_written);
}

void WebHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  pump_input(m);
  // A key typed ahead is read at once: the screen is shown when a frame is due, as while drawing.
  draw(m, m.keyboard().empty());
  if (m.keyboard().empty()) {
    page_waiting(why == platform::KeyWait::entry ? 1 : 2);
    blinking_until_ms_ = page_now_ms() + kBlinkingMs;
    while (m.keyboard().empty()) {
      page_wait(until_blink(m.display()));
      pump_input(m);
      draw(m, true);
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
  // Until the pixels drawn are due, the page stays live; a key ends the wait at once. The page
  // sleeps at least until its next frame: what is drawn meanwhile shows in that frame only, so
  // it is drawn in one go then, not woken for ring by ring.
  pump_input(m);
  pace_.keep(
      m.display().pixels_written, [&m] { return !m.keyboard().empty(); },
      [&](std::chrono::milliseconds ms) {
        draw(m, false);
        const auto next_frame =
            static_cast<std::int64_t>(last_frame_ms_ + kFrameMs - page_now_ms());
        page_wait(
            static_cast<int>(std::min<std::int64_t>(std::max(ms.count(), next_frame), kFrameMs)));
        pump_input(m);
      });
  draw(m, false);
}

void WebHost::figure_complete(platform::Machine& m) {
  present(m);
  pace_.figure_complete(m.display().pixels_written);
  keys_.figure_complete();
}

platform::TimeOfDay WebHost::time_of_day() {
  const platform::TimeOfDay own = time_.now();
  const int given = page_clock_reading();
  return given < 0 ? own : run::from_hundredths(given);
}

void WebHost::bell() { page_bell(); }

void WebHost::finish(platform::Machine& m) {
  keep_final(m);  // when the run ended before the display was put back
  draw(m, true);
}

bool WebHost::cursor_on(double ms) const { return ms >= blinking_until_ms_ || cursor_phase_on(ms); }

int WebHost::until_blink(const platform::Display& d) const {
  const double now = page_now_ms();
  if (!picture::text_cursor_shown(d) || now >= blinking_until_ms_) return -1;
  const auto phase_left = static_cast<double>(
      picture::kCursorBlinkMs - static_cast<std::uint64_t>(now) % picture::kCursorBlinkMs);
  return static_cast<int>(std::min(phase_left, blinking_until_ms_ - now)) + 1;
}

void WebHost::draw(const platform::Machine& m, bool now) {
  const platform::Display& d = m.display();
  const double ms = page_now_ms();
  const bool cursor = picture::text_cursor_shown(d) && cursor_on(ms);
  if (shown_anything_ && d.generation == shown_generation_ && cursor == shown_cursor_) return;
  if (!now && ms - last_frame_ms_ < kFrameMs) return;
  if (!shown_anything_ || d.generation != shown_generation_) {
    screen_ = platform::screen_image(d);
    screen_rgb_ = rgb_triples(screen_.palette);
    page_screen(screen_.pixels.data(), screen_.width, screen_.height, screen_rgb_.data());
  }
  platform::IndexedImage picture = screen_;
  if (cursor) picture::draw_text_cursor(d, picture);
  show(std::move(picture));
  shown_anything_ = true;
  shown_generation_ = d.generation;
  shown_cursor_ = cursor;
  last_frame_ms_ = ms;
}

void WebHost::show(platform::IndexedImage picture) {
  std::vector<picture::PixelRect> parts{{0, 0, picture.width, picture.height}};
  if (!picture::needs_full_frame(shown_, picture)) {
    parts = picture::join_rows(picture::changed_tiles(shown_, picture, kTile, kTile));
  }
  for (const picture::PixelRect& part : parts) {
    to_rgba(picture, part, rgba_);
    page_show(rgba_.data(), picture.width, picture.height, part.x, part.y, part.width, part.height);
  }
  shown_ = std::move(picture);
}

void WebHost::keep_final(const platform::Machine& m) {
  if (final_kept_) return;
  final_kept_ = true;
  const platform::IndexedImage picture = platform::screen_image(m.display());
  const std::vector<std::uint8_t> rgb = rgb_triples(picture.palette);
  page_keep_final(picture.pixels.data(), picture.width, picture.height, rgb.data());
}

}  // namespace frontends::web
