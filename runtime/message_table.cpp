// The message texts, byte for byte.
#include "runtime/message_table.h"

#include <array>

namespace runtime {
namespace {

constexpr std::array kMessages = {
    Message{0x1002, "Syntax error"},
    Message{0x1003, "RETURN without GOSUB"},
    Message{0x1004, "Out of DATA"},
    Message{0x1005, "Illegal function call"},
    Message{0x1006, "Overflow"},
    Message{0x1007, "Out of memory"},
    Message{0x1009, "Subscript out of range"},
    Message{0x100A, "Duplicate definition"},
    Message{0x100B, "Division by zero"},
    Message{0x100D, "Type mismatch"},
    Message{0x100E, "Out of string space"},
    Message{0x1010, "String formula too complex"},
    Message{0x1013, "No RESUME"},
    Message{0x1014, "RESUME without error"},
    Message{0x1018, "Device timeout"},
    Message{0x1019, "Device fault"},
    Message{0x101B, "Out of paper"},
    Message{0x1027, "CASE ELSE expected"},
    Message{0x1028, "Variable required"},
    Message{0x1032, "FIELD overflow"},
    Message{0x1033, "Internal error"},
    Message{0x1034, "Bad file name or number"},
    Message{0x1035, "File not found"},
    Message{0x1036, "Bad file mode"},
    Message{0x1037, "File already open"},
    Message{0x1038, "FIELD statement active"},
    Message{0x1039, "Device I/O error"},
    Message{0x103A, "File already exists"},
    Message{0x103B, "Bad record length"},
    Message{0x103D, "Disk full"},
    Message{0x103E, "Input past end of file"},
    Message{0x103F, "Bad record number"},
    Message{0x1040, "Bad file name"},
    Message{0x1043, "Too many files"},
    Message{0x1044, "Device unavailable"},
    Message{0x1045, "Communication-buffer overflow"},
    Message{0x1046, "Permission denied"},
    Message{0x1047, "Disk not ready"},
    Message{0x1048, "Disk-media error"},
    Message{0x1049, "Advanced feature unavailable"},
    Message{0x104A, "Rename across disks"},
    Message{0x104B, "Path/File access error"},
    Message{0x104C, "Path not found"},
    Message{0x10FF, "Unprintable error"},
    Message{0x8000, "Redo from start"},
    Message{0x8001, "Bytes free\r"},
    Message{0x8006, "Random-number seed (-32768 to 32767)"},
    Message{0x8007, "Hit any key to return to system"},
    Message{0x8008, " in "},
    Message{0x8009, " of "},
    Message{0x800A, "line "},
    Message{0x800B, "module "},
    Message{0x800C, " at address "},
    Message{0x800D, "*Break*"},
    Message{0x9000, "String space corrupt"},
    Message{0x9005, "Error in EXE file"},
    Message{0x9006, "STOP"},
    Message{0x9007, "Out of stack space"},
    Message{0x9400, "No line number in "},
    Message{0x9800, "Requires DOS 2.10 or later"},
    Message{0x9801, "Error during run-time initialization"},
    Message{0x9802, "Out of memory"},
    Message{0x9803, "DOS memory-arena error"},
    Message{0x9804, "Far heap corrupt"},
    Message{0x9A00, "R6000\r\n- stack overflow\r\n"},
    Message{0x9A02, "R6002\r\n- floating point not loaded\r\n"},
    Message{0x9A03, "R6003\r\n- integer divide by 0\r\n"},
    Message{0x9A08, "R6008\r\n- not enough space for arguments\r\n"},
    Message{0x9A09, "R6009\r\n- not enough space for environment\r\n"},
    Message{0x9A0C, "R6012\r\n- illegal near pointer use\r\n"},
    Message{0x9A0D, "R6013\r\n- illegal far pointer use\r\n"},
    Message{0x9A0E, "R6014\r\n- control-BREAK encountered\r\n"},
    Message{0x9A0F, "R6015\r\n- unexpected interrupt\r\n"},
    Message{0x9AFF, "\r\nrun-time error "},
};

}  // namespace

std::span<const Message> message_table() { return kMessages; }

std::optional<std::string_view> lookup_message(std::uint16_t code) {
  for (const Message& m : kMessages) {
    if (m.code == code) return m.text;
  }
  return std::nullopt;
}

}  // namespace runtime
