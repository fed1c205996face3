// raise_error and its report, the break report, the low-level errors and the way out.
#include "runtime/errors.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/exit_list.h"
#include "runtime/message_table.h"

namespace runtime {
namespace {

// Codes from here up print their bare text, with no module or address, and skip the exit list.
constexpr std::uint16_t kStartupFailures = 0x9800;
constexpr std::uint16_t kNoLeadingIn = 0x9400;

void put(Runtime& rt, std::string_view text) { rt.machine.dos().direct_console_output(text); }

// A code missing from the table gets the kUnprintableError text; value_or evaluates its argument
// every time, so that entry must exist.
void put_message(Runtime& rt, std::uint16_t code) {
  put(rt, lookup_message(code).value_or(*lookup_message(kUnprintableError)));
}

std::string hex4(std::uint16_t v) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", v);
  return text;
}

void trace_hex(Runtime& rt, std::string_view what, std::uint16_t code) {
  if (rt.machine.trace().enabled()) rt.machine.trace().line(std::string(what) + hex4(code));
}

void print_report(Runtime& rt, std::uint16_t code) {
  put(rt, "\r\n");
  put_message(rt, code);
  if (code < kStartupFailures) {
    // Codes 0x9400 to 0x97FF skip this piece but still get the module and address.
    if (code < kNoLeadingIn) put_message(rt, kIn);
    // The main routine carries no line-number table, so no line part is printed.
    put_message(rt, kModule);
    put(rt, "QUILMOR ");
    put_message(rt, kAtAddress);
    put(rt, hex4(kMainSegment) + ":" + hex4(rt.errors.call_site));
  }
  put(rt, "\r\n");
}

}  // namespace

void raise_error(Runtime& rt, int code) {
  if (code < 0x100) {
    // Thrown before anything is recorded or printed, so current_error keeps its value. Full codes
    // such as 0x9007 bypass the interceptor.
    if (rt.errors.error_interceptor) throw InterceptedError{code};
    // Error 5 becomes 0x1005, the form that is looked up, traced and stored.
    code += 0x1000;
  }
  const auto full = static_cast<std::uint16_t>(code);
  rt.errors.current_error = full;
  trace_hex(rt, "error code=", full);
  print_report(rt, full);
  exit_with_status(rt, 0);
}

void report_break(Runtime& rt) {
  rt.machine.dos().flush_keyboard();
  // The lookahead key is held apart from the DOS keyboard buffer, so both must be emptied.
  rt.key_lookahead.reset();
  rt.errors.current_error = kBreak;
  trace_hex(rt, "error code=", kBreak);
  put_message(rt, kBreak);
  exit_with_status(rt, 0);
}

// Error 3 looks up 0x9A03. current_error is left untouched, so this code does not itself stop the
// exit list from running.
void raise_low_level_error(Runtime& rt, int n) {
  const auto code = static_cast<std::uint16_t>(0x9A00 + n);
  trace_hex(rt, "error code=", code);
  put_message(rt, kLowLevelHeading);
  put_message(rt, code);
  exit_with_status(rt, 255);
}

void leave_at_users_request(Runtime& rt) {
  rt.errors.user_left = true;
  // Reuses the stored status; end_program would replace it, and current_error, with 0.
  if (rt.errors.exit_list_running) exit_with_status(rt, rt.errors.exit_status);
  end_program(rt);
}

void end_program(Runtime& rt) {
  rt.errors.current_error = 0;
  exit_with_status(rt, 0);
}

void exit_with_status(Runtime& rt, int status) {
  if (rt.errors.current_error < kStartupFailures && rt.errors.exit_list_registered) {
    // Set before the list runs, because leave_at_users_request reads both if the user quits during
    // it.
    rt.errors.exit_status = status;
    rt.errors.exit_list_running = true;
    run_exit_list(rt);
  }
  if (rt.machine.trace().enabled())
    rt.machine.trace().line("exit status=" + std::to_string(status));
  throw ProgramExit{status};
}

std::int16_t integer_or_overflow(Runtime& rt, std::optional<std::int16_t> value) {
  // raise_error always throws, so the dereference below is reached only with a value.
  if (!value) raise_error(rt, 6);
  return *value;
}

}  // namespace runtime
