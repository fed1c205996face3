// The answer prompt: the prompt text and "? ", then a line typed and edited until Enter.
#ifndef CONSOLE_LINE_ENTRY_H_
#define CONSOLE_LINE_ENTRY_H_

#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace console {

// Reads one entry, 0 to 255 bytes, from the keyboard or from redirected standard input. Does
// not return on a break or at the end of redirected input.
std::string read_entry(runtime::Runtime& rt);
// Shows `prompt` and "? ", reads an entry, then makes a new line.
std::string ask_line(runtime::Runtime& rt, std::string_view prompt);

}  // namespace console

#endif  // CONSOLE_LINE_ENTRY_H_
