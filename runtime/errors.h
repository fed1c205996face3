// The one way a failure is reported, and the one way out of the program. None of these return:
// they end in a ProgramExit thrown to start_program's caller, or, while the error interceptor is
// filled, in an InterceptedError thrown to the code that filled it.
#ifndef RUNTIME_ERRORS_H_
#define RUNTIME_ERRORS_H_

#include <cstdint>
#include <optional>

#include "runtime/runtime.h"

namespace runtime {

// The program has ended with this exit status.
struct ProgramExit {
  int status = 0;
};

// A run-time error caught by the error interceptor.
struct InterceptedError {
  int number = 0;
};

// The segment shown in every error location: where the main routine's code is taken to lie.
inline constexpr std::uint16_t kMainSegment = 0x1000;

// Raises run-time error `code` (a number 1-255, or a full fatal or start-up code).
[[noreturn]] void raise_error(Runtime& rt, int code);
// Ctrl+C or Ctrl+Break in the line editor: "*Break*" at the cursor, then the end.
[[noreturn]] void report_break(Runtime& rt);
// The low-level fatal errors, R6000 to R6015: heading and text, exit status 255.
[[noreturn]] void raise_low_level_error(Runtime& rt, int n);
// The normal end.
[[noreturn]] void end_program(Runtime& rt);
// The user asked to leave (platform::QuitRequest): the normal end, or, when the exit list is
// already running, that ending finished again without the key prompt.
[[noreturn]] void leave_at_users_request(Runtime& rt);
// Runs the exit list (unless a start-up failure is ending the run) and ends with `status`.
[[noreturn]] void exit_with_status(Runtime& rt, int status);

// A conversion's Integer, or run-time error 6 ("Overflow") when it had none.
std::int16_t integer_or_overflow(Runtime& rt, std::optional<std::int16_t> value);

// Fills the error interceptor for its lifetime: raise_error then throws InterceptedError.
class ErrorInterceptor {
 public:
  explicit ErrorInterceptor(Runtime& rt) : rt_(rt) { rt_.errors.error_interceptor = true; }
  ~ErrorInterceptor() { rt_.errors.error_interceptor = false; }
  ErrorInterceptor(const ErrorInterceptor&) = delete;
  ErrorInterceptor& operator=(const ErrorInterceptor&) = delete;

 private:
  Runtime& rt_;
};

}  // namespace runtime

#endif  // RUNTIME_ERRORS_H_
