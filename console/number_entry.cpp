// The refusal loop around the number conversion, with the error interceptor filled while the
// answer is converted so that "Overflow" and "Type mismatch" lead to "Redo from start".
#include "console/number_entry.h"

#include <cstdio>
#include <string>

#include "console/line_entry.h"
#include "console/text_screen.h"
#include "numeric/bit_cast.h"
#include "runtime/errors.h"
#include "runtime/message_table.h"

namespace console {
namespace {

std::string hex_bytes(std::string_view bytes) {
  std::string out;
  char two[3];
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    std::snprintf(two, sizeof two, "%02X", c);
    out += two;
  }
  return out;
}

void trace_answer(runtime::Runtime& rt, std::string_view entry, const std::string& outcome) {
  platform::Trace& trace = rt.machine.trace();
  if (trace.enabled()) trace.line("answer entry=" + hex_bytes(entry) + " " + outcome);
}

void refuse(runtime::Runtime& rt) {
  new_line(rt);
  put_text(rt, *runtime::lookup_message(runtime::kRedoFromStart));
  new_line(rt);
}

}  // namespace

NumberScan parse_number(runtime::Runtime& rt, std::string_view entry) {
  NumberScan scan =
      scan_number({reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size()});
  if (scan.error != 0) runtime::raise_error(rt, scan.error);
  return scan;
}

float prompt_for_number(runtime::Runtime& rt, std::string_view prompt) {
  for (;;) {
    const std::string entry = ask_line(rt, prompt);
    try {
      NumberScan scan;
      {
        runtime::ErrorInterceptor interceptor(rt);
        scan = parse_number(rt, entry);
      }
      if (scan.terminator == kEndMark) {
        char bits[9];
        std::snprintf(bits, sizeof bits, "%08X", numeric::bit_cast<std::uint32_t>(scan.value));
        trace_answer(rt, entry, std::string("accepted single=") + bits);
        return scan.value;
      }
      trace_answer(rt, entry, "refused");
    } catch (const runtime::InterceptedError& e) {
      trace_answer(rt, entry, "error=" + std::to_string(e.number));
      new_line(rt);
      std::optional<std::string_view> text =
          runtime::lookup_message(static_cast<std::uint16_t>(0x1000 + e.number));
      if (text) put_text(rt, *text);
    }
    refuse(rt);
  }
}

}  // namespace console
