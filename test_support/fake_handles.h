// Standard input and output for tests: input from a string, output into a string, each either the
// console or redirected, with reads and writes that can be made to fail.
#ifndef TEST_SUPPORT_FAKE_HANDLES_H_
#define TEST_SUPPORT_FAKE_HANDLES_H_

#include <cstddef>
#include <string>

#include "platform/std_handles.h"

namespace test_support {

class FakeHandles : public platform::StdHandles {
 public:
  bool input_console = true;
  bool output_console = true;
  std::string input;         // bytes standard input still holds
  std::string output;        // bytes written to standard output
  bool fail_reads = false;   // a read reports a device fault
  bool fail_writes = false;  // a write reports a device fault and writes nothing
  int writes = 0;            // write calls, failed ones included
  // The write that reaches this offset of `output` fails there once, as a device's passing
  // fault: the bytes before it are written, the one there is lost.
  std::size_t passing_fault_at = std::string::npos;

  bool is_console(int handle) const override {
    return handle == 0 ? input_console : output_console;
  }
  platform::ReadResult read_byte() override;
  platform::WriteResult write(std::span<const std::uint8_t> bytes) override;

 private:
  std::size_t next_ = 0;
};

}  // namespace test_support

#endif  // TEST_SUPPORT_FAKE_HANDLES_H_
