// The one question the program asks: a number, asked for again until the answer is one.
#ifndef CONSOLE_NUMBER_ENTRY_H_
#define CONSOLE_NUMBER_ENTRY_H_

#include <string_view>

#include "console/number_scan.h"
#include "runtime/runtime.h"

namespace console {

// Converts an entry; raises run-time error 6 or 13 through raise_error when the conversion does.
NumberScan parse_number(runtime::Runtime& rt, std::string_view entry);
// Shows the prompt, reads and converts the answer; refusals print their lines and ask again.
float prompt_for_number(runtime::Runtime& rt, std::string_view prompt);

}  // namespace console

#endif  // CONSOLE_NUMBER_ENTRY_H_
