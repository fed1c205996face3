// The table of every message the program can print, by 16-bit code.
#ifndef RUNTIME_MESSAGE_TABLE_H_
#define RUNTIME_MESSAGE_TABLE_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace runtime {

struct Message {
  std::uint16_t code;
  std::string_view text;
};

// Codes of the messages the runtime prints by name.
inline constexpr std::uint16_t kUnprintableError = 0x10FF;
inline constexpr std::uint16_t kRedoFromStart = 0x8000;
inline constexpr std::uint16_t kHitAnyKey = 0x8007;
inline constexpr std::uint16_t kIn = 0x8008;
inline constexpr std::uint16_t kOf = 0x8009;
inline constexpr std::uint16_t kLine = 0x800A;
inline constexpr std::uint16_t kModule = 0x800B;
inline constexpr std::uint16_t kAtAddress = 0x800C;
inline constexpr std::uint16_t kBreak = 0x800D;
inline constexpr std::uint16_t kRequiresDos210 = 0x9800;
inline constexpr std::uint16_t kLowLevelHeading = 0x9AFF;

// All rows, codes strictly ascending.
std::span<const Message> message_table();
// The text of `code`, or nothing when the table has no such row.
std::optional<std::string_view> lookup_message(std::uint16_t code);

}  // namespace runtime

#endif  // RUNTIME_MESSAGE_TABLE_H_
