// The process's standard input and output as the program's DOS handles 0 and 1.
#ifndef FRONTENDS_RUN_STDIO_HANDLES_H_
#define FRONTENDS_RUN_STDIO_HANDLES_H_

#include <string>

#include "platform/std_handles.h"

namespace frontends::run {

class StdioHandles : public platform::StdHandles {
 public:
  // `input_is_console`: standard input is not read (a key script or a window is the
  // keyboard), so it counts as the console. `output_is_console`: standard output is the console.
  StdioHandles(bool input_is_console, bool output_is_console)
      : input_is_console_(input_is_console), output_is_console_(output_is_console) {}

  bool is_console(int handle) const override {
    return handle == 0 ? input_is_console_ : output_is_console_;
  }
  // A text line ends with LF here, with CR on a PC: a LF that does not follow a CR reads as CR,
  // and a LF after a CR reads as itself.
  platform::ReadResult read_byte() override;
  platform::WriteResult write(std::span<const std::uint8_t> bytes) override;
  // What went wrong in the first failed read or write, for a note on standard error; empty if
  // nothing did.
  const std::string& failure() const { return failure_; }

 private:
  bool input_is_console_;
  bool output_is_console_;
  bool after_cr_ = false;
  std::string failure_;
};

}  // namespace frontends::run

#endif  // FRONTENDS_RUN_STDIO_HANDLES_H_
