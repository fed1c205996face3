// The key poll's classification of keystrokes, and its redirected form.
#include "runtime/key_poll.h"

#include "runtime/errors.h"
#include "runtime/key_lookahead.h"

namespace runtime {

bool accepted_scan_code(std::uint8_t s) {
  return s == 3 || (s >= 15 && s <= 25) || (s >= 30 && s <= 38) || (s >= 44 && s <= 50) ||
         (s >= 59 && s <= 68) || (s >= 71 && s <= 73) || s == 75 || s == 77 ||
         (s >= 79 && s <= 140);
}

std::string poll_key(Runtime& rt) {
  if (rt.startup.console_input_redirected) {
    std::optional<std::uint8_t> byte = rt.machine.dos().read_stdin_byte();
    if (!byte) exit_with_status(rt, 0);
    return std::string(1, static_cast<char>(*byte));
  }
  const bool enhanced = rt.startup.key_service == platform::KeyService::enhanced;
  while (keystroke_waiting(rt)) {
    const platform::Keystroke k = take_keystroke(rt);
    if (k.char_code == 0 && k.scan_code == 0) continue;  // the break entry is skipped
    std::uint8_t c = k.char_code;
    if (enhanced && (c == 224 || c == 240)) c = 0;
    if (c != 0 && c != 253) return std::string(1, static_cast<char>(c));
    if (c == 0 && accepted_scan_code(k.scan_code)) {
      return std::string{'\0', static_cast<char>(k.scan_code)};
    }
    return {};  // dropped: 253, or an extended key outside the accepted set
  }
  return {};
}

}  // namespace runtime
