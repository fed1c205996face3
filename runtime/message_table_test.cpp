// The message table, row for row and byte for byte, and its look-up.
#include "runtime/message_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace runtime {
namespace {

const std::vector<Message>& expected_rows() {
  static const std::vector<Message> rows = {
      {0x1002, "Syntax error"},
      {0x1003, "RETURN without GOSUB"},
      {0x1004, "Out of DATA"},
      {0x1005, "Illegal function call"},
      {0x1006, "Overflow"},
      {0x1007, "Out of memory"},
      {0x1009, "Subscript out of range"},
      {0x100A, "Duplicate definition"},
      {0x100B, "Division by zero"},
      {0x100D, "Type mismatch"},
      {0x100E, "Out of string space"},
      {0x1010, "String formula too complex"},
      {0x1013, "No RESUME"},
      {0x1014, "RESUME without error"},
      {0x1018, "Device timeout"},
      {0x1019, "Device fault"},
      {0x101B, "Out of paper"},
      {0x1027, "CASE ELSE expected"},
      {0x1028, "Variable required"},
      {0x1032, "FIELD overflow"},
      {0x1033, "Internal error"},
      {0x1034, "Bad file name or number"},
      {0x1035, "File not found"},
      {0x1036, "Bad file mode"},
      {0x1037, "File already open"},
      {0x1038, "FIELD statement active"},
      {0x1039, "Device I/O error"},
      {0x103A, "File already exists"},
      {0x103B, "Bad record length"},
      {0x103D, "Disk full"},
      {0x103E, "Input past end of file"},
      {0x103F, "Bad record number"},
      {0x1040, "Bad file name"},
      {0x1043, "Too many files"},
      {0x1044, "Device unavailable"},
      {0x1045, "Communication-buffer overflow"},
      {0x1046, "Permission denied"},
      {0x1047, "Disk not ready"},
      {0x1048, "Disk-media error"},
      {0x1049, "Advanced feature unavailable"},
      {0x104A, "Rename across disks"},
      {0x104B, "Path/File access error"},
      {0x104C, "Path not found"},
      {0x10FF, "Unprintable error"},
      {0x8000, "Redo from start"},
      {0x8001, "Bytes free\r"},
      {0x8006, "Random-number seed (-32768 to 32767)"},
      {0x8007, "Hit any key to return to system"},
      {0x8008, " in "},
      {0x8009, " of "},
      {0x800A, "line "},
      {0x800B, "module "},
      {0x800C, " at address "},
      {0x800D, "*Break*"},
      {0x9000, "String space corrupt"},
      {0x9005, "Error in EXE file"},
      {0x9006, "STOP"},
      {0x9007, "Out of stack space"},
      {0x9400, "No line number in "},
      {0x9800, "Requires DOS 2.10 or later"},
      {0x9801, "Error during run-time initialization"},
      {0x9802, "Out of memory"},
      {0x9803, "DOS memory-arena error"},
      {0x9804, "Far heap corrupt"},
      {0x9A00, "R6000\r\n- stack overflow\r\n"},
      {0x9A02, "R6002\r\n- floating point not loaded\r\n"},
      {0x9A03, "R6003\r\n- integer divide by 0\r\n"},
      {0x9A08, "R6008\r\n- not enough space for arguments\r\n"},
      {0x9A09, "R6009\r\n- not enough space for environment\r\n"},
      {0x9A0C, "R6012\r\n- illegal near pointer use\r\n"},
      {0x9A0D, "R6013\r\n- illegal far pointer use\r\n"},
      {0x9A0E, "R6014\r\n- control-BREAK encountered\r\n"},
      {0x9A0F, "R6015\r\n- unexpected interrupt\r\n"},
      {0x9AFF, "\r\nrun-time error "}};
  return rows;
}

TEST(MessageTable, HoldsEveryRowInAscendingOrder) {
  const std::span<const Message> table = message_table();
  ASSERT_EQ(74u, expected_rows().size());
  ASSERT_EQ(expected_rows().size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Message& want = expected_rows()[i];
    EXPECT_EQ(want.code, table[i].code) << "row " << i;
    EXPECT_EQ(want.text, table[i].text) << "row " << i << std::hex << " code " << want.code;
    if (i > 0) {
      EXPECT_LT(table[i - 1].code, table[i].code) << "row " << i;
    }
  }
}

TEST(MessageTable, TextsCarryNoTerminatorAndKeepTheirLineEnds) {
  for (const Message& m : message_table()) {
    EXPECT_EQ(std::string_view::npos, m.text.find('\0')) << std::hex << m.code;
  }
  EXPECT_EQ(std::string_view("R6003\r\n- integer divide by 0\r\n"), *lookup_message(0x9A03));
  EXPECT_EQ(11u, lookup_message(0x8001)->size());  // "Bytes free" and its CR
}

TEST(LookupMessage, FindsRowsAndNothingElse) {
  const std::uint16_t absent[] = {0x0000, 0x1001, 0x1008, 0x103C, 0x10FE,
                                  0x8002, 0x9401, 0x9A01, 0x9A10, 0xFFFF};
  for (std::uint16_t code : absent) EXPECT_FALSE(lookup_message(code)) << std::hex << code;
  for (const Message& m : expected_rows()) {
    EXPECT_EQ(m.text, lookup_message(m.code).value_or("<none>")) << std::hex << m.code;
  }
}

}  // namespace
}  // namespace runtime
