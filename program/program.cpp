// The main routine, straight-line, in the order of its steps; each call records its call site
// first so that a failure inside it is reported at the right place.
#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "console/number_entry.h"
#include "console/text_screen.h"
#include "graphics/circle.h"
#include "graphics/line.h"
#include "graphics/screen_mode.h"
#include "numeric/bit_cast.h"
#include "numeric/clock_value.h"
#include "numeric/conversions.h"
#include "numeric/random.h"
#include "program/call_sites.h"
#include "runtime/errors.h"
#include "runtime/key_poll.h"
#include "runtime/startup.h"

namespace program {
namespace {

using runtime::Runtime;

// The six variables of the main routine, zero at start.
struct Variables {
  float size = 0;
  float radius = 0;
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

void at(Runtime& rt, CallSite site) { rt.errors.call_site = site; }

float seconds_since_midnight(Runtime& rt) {
  const platform::TimeOfDay t = rt.machine.dos().get_time();
  return numeric::clock_value(t.hours, t.minutes, t.seconds, t.hundredths);
}

// random x range, floored: an exact product of a 24-bit fraction and a whole number.
std::int16_t random_coordinate(Runtime& rt, CallSite site, float range) {
  at(rt, site);
  const double product =
      static_cast<double>(numeric::next_random(rt.random_state)) * static_cast<double>(range);
  return runtime::integer_or_overflow(rt, numeric::floor_to_integer(product));
}

int random_colour(Runtime& rt, CallSite site) {
  at(rt, site);
  const double product = static_cast<double>(numeric::next_random(rt.random_state)) * 15.0;
  return runtime::integer_or_overflow(rt, numeric::to_int16(product));
}

// The first radius from which neither end's ring can put a pixel on the screen; never reached
// without the cut.
int first_silent_radius(const Runtime& rt, const Variables& v, RingCut cut) {
  if (cut == RingCut::off) return graphics::kMaxRadius + 2;
  return std::max(graphics::first_radius_drawing_nothing(rt, {v.x1, v.y1}),
                  graphics::first_radius_drawing_nothing(rt, {v.x2, v.y2}));
}

// Once the next ring is silent, so is every later one: jumps over them up to the ring that ends
// the loop, which is drawn for real so that the loop ends as it would, with the last point, the
// drawing colour and any error as its circles leave them. That ring is the one whose radius
// equals a whole `size` ahead, else radius 32768, whose first circle raises "Overflow" before it
// sets the drawing colour; ring 32767 is then drawn for real too, for the colour it leaves. (The
// radius, exact in a Single up to 2^24, never grows past 32768.) The skipped rings would have
// drawn nothing and taken two generator values each; their present() calls would have found no
// new pixels, so the pacing is unchanged.
void skip_silent_rings(Runtime& rt, Variables& v, int silent_from, long& rings) {
  if (v.radius + 1.0F < static_cast<float>(silent_from)) return;
  const bool size_ahead = v.size > v.radius && v.size <= static_cast<float>(graphics::kMaxRadius) &&
                          std::nearbyint(v.size) == v.size;
  const float first_drawn = size_ahead ? v.size : static_cast<float>(graphics::kMaxRadius);
  if (first_drawn <= v.radius + 1.0F) return;
  const auto skipped = static_cast<long>(first_drawn - 1.0F - v.radius);
  numeric::advance_random(rt.random_state, 2 * static_cast<std::uint64_t>(skipped));
  rings += skipped;
  v.radius = first_drawn - 1.0F;
}

void trace_figure(Runtime& rt, long figure, float clock, const Variables& v, int line_colour,
                  long rings) {
  platform::Trace& trace = rt.machine.trace();
  if (!trace.enabled()) return;
  char text[160];
  std::snprintf(text, sizeof text, "figure n=%ld clock=%08X ends=%d,%d,%d,%d line=%d rings=%ld",
                figure, numeric::bit_cast<std::uint32_t>(clock), v.x1, v.y1, v.x2, v.y2,
                line_colour, rings);
  trace.line(text);
}

}  // namespace

void main_routine(Runtime& rt, RingCut cut) {
  Variables v;
  at(rt, kClearTextScreen);
  console::clear_text_screen(rt);
  at(rt, kPromptForNumber);
  v.size = console::prompt_for_number(rt, kPrompt);
  at(rt, kSetScreenMode);
  graphics::set_screen_mode(rt, 12);
  for (long figure = 1;; ++figure) {
    at(rt, kSecondsSinceMidnight);
    const float clock = seconds_since_midnight(rt);
    at(rt, kReseed);
    numeric::reseed(rt.random_state, static_cast<double>(clock));
    v.x1 = random_coordinate(rt, kX1, 583.0F);
    v.y1 = random_coordinate(rt, kY1, 523.0F);
    v.x2 = random_coordinate(rt, kX2, 583.0F);
    v.y2 = random_coordinate(rt, kY2, 523.0F);
    const int line_colour = random_colour(rt, kLineColour);
    at(rt, kDrawLine);
    graphics::draw_line(rt, {v.x1, v.y1}, {v.x2, v.y2}, line_colour);
    const int silent_from = first_silent_radius(rt, v, cut);
    long rings = 0;
    do {
      skip_silent_rings(rt, v, silent_from, rings);
      at(rt, kRadiusStep);
      v.radius = v.radius + 1.0F;
      int colour = random_colour(rt, kFirstRingColour);
      at(rt, kFirstRing);
      graphics::draw_circle(rt, {v.x1, v.y1}, v.radius, colour);
      colour = random_colour(rt, kSecondRingColour);
      at(rt, kSecondRing);
      graphics::draw_circle(rt, {v.x2, v.y2}, v.radius, colour);
      ++rings;
      rt.machine.host().present(rt.machine);  // long figures are shown as they grow
      at(rt, kRingLoopTest);
    } while (!numeric::singles_equal(v.radius, v.size));
    v.radius = 0;
    trace_figure(rt, figure, clock, v, line_colour, rings);
    rt.machine.host().figure_complete(rt.machine);
    at(rt, kPollKey);
    if (!runtime::poll_key(rt).empty()) {
      at(rt, kEndProgram);
      runtime::end_program(rt);
    }
  }
}

int run(Runtime& rt, RingCut cut) {
  if (cut == RingCut::off)
    return runtime::start_program(rt, [](Runtime& r) { main_routine(r, RingCut::off); });
  return runtime::start_program(rt, [](Runtime& r) { main_routine(r); });
}

}  // namespace program
