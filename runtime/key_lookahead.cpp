// Checking and taking keystrokes through the look-ahead slot.
#include "runtime/key_lookahead.h"

#include <cassert>
#include <cstdio>

namespace runtime {

bool keystroke_waiting(Runtime& rt) {
  if (rt.key_lookahead) return true;
  platform::Machine& m = rt.machine;
  m.host().pump_input(m);
  const platform::KeyService service = rt.startup.key_service;
  if (!m.keyboard().check_key(service)) return false;
  rt.key_lookahead = m.keyboard().read_key(service);
  return true;
}

void trace_keystroke(Runtime& rt, platform::Keystroke k) {
  platform::Trace& trace = rt.machine.trace();
  if (!trace.enabled()) return;
  char line[32];
  std::snprintf(line, sizeof line, "key char=%02X scan=%02X", k.char_code, k.scan_code);
  trace.line(line);
}

platform::Keystroke take_keystroke(Runtime& rt) {
  assert(rt.key_lookahead.has_value());
  const platform::Keystroke k = *rt.key_lookahead;
  rt.key_lookahead.reset();
  trace_keystroke(rt, k);
  return k;
}

platform::Keystroke wait_keystroke(Runtime& rt) {
  while (!keystroke_waiting(rt)) {
    rt.machine.host().wait_for_key(rt.machine, platform::KeyWait::entry);
  }
  return take_keystroke(rt);
}

}  // namespace runtime
