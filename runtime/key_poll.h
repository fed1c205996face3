// The key poll between figures: the keystroke that waits, as a text of 0, 1 or 2 bytes.
#ifndef RUNTIME_KEY_POLL_H_
#define RUNTIME_KEY_POLL_H_

#include <cstdint>
#include <string>

#include "runtime/runtime.h"

namespace runtime {

// Extended keys (char code 0) the poll reports, by scan code.
bool accepted_scan_code(std::uint8_t scan);

// Empty when no reportable keystroke waits; [c] for a character key; [0, s] for an extended key.
// Never waits on the console. With standard input redirected it reads one byte, and the end of
// the input ends the program normally.
std::string poll_key(Runtime& rt);

}  // namespace runtime

#endif  // RUNTIME_KEY_POLL_H_
