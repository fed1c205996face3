// Key script delivery with its figure waits, SIGINT as Ctrl+Break, and pacing.
#include "frontends/headless/headless_host.h"

#include <thread>

#include "frontends/keyboard/pc_keyboard.h"
#include "frontends/run/run_signals.h"
#include "platform/machine.h"

namespace frontends::headless {

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      time_(options_.run.clock),
      keys_(options_.keys),
      pace_(options_.run.pixels_per_second) {}

void HeadlessHost::pump_input(platform::Machine& m) {
  // SIGINT is Ctrl+Break here too, typed when it arrives, before the script's next keys.
  for (int n = run::take_break_requests(); n > 0; --n) m.keyboard().type(keyboard::kCtrlBreak);
  keys_.type_due(m.keyboard());
}

void HeadlessHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  pump_input(m);
  pace_.restart(m.display().pixels_written);  // as on every screen, though a script waits no time
  if (!m.keyboard().empty()) return;
  if (why == platform::KeyWait::any_key) {
    m.keyboard().type(platform::Keystroke{13, 0x1C});  // a used-up script answers the prompt
    return;
  }
  throw platform::HostStop{3, keys_.waiting()
                                  ? "rings: the program waits for a key, but the key script "
                                    "waits for figures that cannot come"
                                  : "rings: the key script is used up and the program waits "
                                    "for a key"};
}

void HeadlessHost::present(platform::Machine& m) {
  pace_.keep(
      m.display().pixels_written, [&m] { return !m.keyboard().empty(); },
      [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); });
}

void HeadlessHost::figure_complete(platform::Machine& m) {
  present(m);
  pace_.figure_complete(m.display().pixels_written);
  keys_.figure_complete();
}

}  // namespace frontends::headless
