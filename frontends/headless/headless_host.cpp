// Key script delivery with its figure waits, SIGINT as Ctrl+Break, and pacing.
#include "frontends/headless/headless_host.h"

#include <thread>

#include "frontends/common/run_signals.h"
#include "platform/machine.h"

namespace frontends {

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)), time_(options_.clock), pace_(options_.pixels_per_second) {}

void HeadlessHost::pump_input(platform::Machine& m) {
  // SIGINT is Ctrl+Break here too, typed when it arrives, before the script's next keys.
  for (int n = take_break_requests(); n > 0; --n) m.keyboard().type(platform::Keystroke{0, 0});
  const auto& items = options_.keys.items;
  while (figures_to_wait_ == 0 && next_key_ < items.size()) {
    const ScriptItem& item = items[next_key_++];
    if (item.wait_figures > 0) {
      figures_to_wait_ = item.wait_figures;
    } else {
      m.keyboard().type(item.key);
    }
  }
}

void HeadlessHost::wait_for_key(platform::Machine& m, platform::KeyWait why) {
  pump_input(m);
  pace_.restart(m.display().pixels_written);  // as on every screen, though a script waits no time
  if (!m.keyboard().empty()) return;
  if (why == platform::KeyWait::any_key) {
    m.keyboard().type(platform::Keystroke{13, 0x1C});  // a used-up script answers the prompt
    return;
  }
  throw platform::HostStop{3, figures_to_wait_ > 0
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
  if (figures_to_wait_ > 0) --figures_to_wait_;
}

}  // namespace frontends
