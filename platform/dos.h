// The DOS services the program uses: version, environment, time of day, the standard handles with
// their device information, and direct console input and output.
#ifndef PLATFORM_DOS_H_
#define PLATFORM_DOS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keystroke.h"
#include "platform/std_handles.h"
#include "platform/time_of_day.h"

namespace platform {

class Machine;

struct DosVersion {
  int major = 6;
  int minor = 22;  // as DOS reports it: 2.10 is major 2, minor 10
};

// A failed device operation, as DOS hands it to the critical-error handler.
enum class CriticalError { write_fault, read_fault };

class Dos {
 public:
  Dos(Machine& machine, StdHandles& handles, DosVersion version, std::vector<std::string> env);

  DosVersion version() const { return version_; }  // 30h
  const std::vector<std::string>& environment() const { return env_; }
  TimeOfDay get_time();  // 2Ch
  // 44h/00h: whether the handle is the console device.
  bool is_console(int handle) const { return handles_.is_console(handle); }
  // 3Fh on handle 0, one byte: nothing at the end of input.
  std::optional<std::uint8_t> read_stdin_byte();
  // 40h on handle 1: to the screen by teletype when it is the console, else to the file.
  void write_stdout(std::span<const std::uint8_t> bytes);
  // 06h: one byte to standard output; BEL sounds the bell on the console.
  void direct_console_output(std::uint8_t byte);
  // 06h once for each byte of `text`. Redirected, the bytes go out together, and a fault loses
  // only the byte it falls on, as it would have lost that byte's own call.
  void direct_console_output(std::string_view text);
  // 0Ch/07h: discards waiting keys, then waits for one and reads it without echo.
  Keystroke flush_and_read_key();
  void flush_keyboard();  // 0Ch/00h

  // The critical-error handler, installed at start-up; it does not return.
  void set_critical_error_handler(std::function<void(CriticalError)> handler) {
    critical_error_ = std::move(handler);
  }

 private:
  void console_out(std::uint8_t byte);
  void fail(CriticalError e);
  void write_fault();

  Machine& machine_;
  StdHandles& handles_;
  DosVersion version_;
  std::vector<std::string> env_;
  std::function<void(CriticalError)> critical_error_;
  bool write_faults_muted_ = false;  // after the handler's first fault, later ones are dropped
};

}  // namespace platform

#endif  // PLATFORM_DOS_H_
