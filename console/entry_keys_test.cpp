// The line editor's key table, key by key.
#include "console/entry_keys.h"

#include <gtest/gtest.h>

namespace console {
namespace {

using A = EntryAction;
using platform::KeyService;

// Checks the key table as a pure mapping from a keystroke or an input byte to an action, with no
// editor or screen involved. Keystrokes with a character code are judged by that code, those with
// code 0 by their scan code, and redirected bytes by a few exceptions laid over the character
// table. The last test covers the rule the editor's loop asks about before it carries out an
// action.
TEST(EntryKeys, CharacterCodes) {
  const struct {
    std::uint8_t c;
    A action;
  } cases[] = {
      {13, A::accept},
      {8, A::delete_left},
      {29, A::cursor_left},
      {28, A::cursor_right},
      {11, A::cursor_to_start},
      {14, A::cursor_to_end},
      {2, A::word_left},
      {6, A::word_right},
      {5, A::erase_to_end},
      {27, A::erase_entry},
      {21, A::erase_entry},
      {18, A::toggle_insert},
      {9, A::tab},
      {20, A::label_line},
      {10, A::no_action},
      {3, A::brk},
      {7, A::bell},
      {12, A::bell},
      {30, A::bell},
      {31, A::bell},
      {253, A::silent},
  };
  for (const auto& c : cases) {
    // The scan code 0x10 plays no part while the character code is nonzero. Comparing the whole
    // EntryKey also proves that the byte stays 0 for actions other than type.
    EXPECT_EQ(classify_keystroke({c.c, 0x10}, KeyService::standard), (EntryKey{c.action, 0}))
        << "char " << int{c.c};
  }
}

// 224 and 240 count as letters here because only the enhanced service treats them as prefixes of
// extended keys.
TEST(EntryKeys, BytesTypedLikeLetters) {
  for (int c :
       {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26, 32, 65, 126, 127, 128, 224, 240, 252, 254, 255}) {
    const auto b = static_cast<std::uint8_t>(c);
    EXPECT_EQ(classify_keystroke({b, 0x10}, KeyService::standard), (EntryKey{A::type, b}))
        << "char " << c;
  }
}

TEST(EntryKeys, ScanCodesOfExtendedKeys) {
  const struct {
    int first, last;
    A action;
  } ranges[] = {
      {71, 71, A::cursor_to_start},
      {75, 75, A::cursor_left},
      {77, 77, A::cursor_right},
      {79, 79, A::cursor_to_end},
      {82, 82, A::toggle_insert},
      {83, 83, A::delete_under},
      {115, 115, A::word_left},
      {116, 116, A::word_right},
      {117, 117, A::erase_to_end},
      {59, 68, A::silent},
      {133, 134, A::silent},
      {72, 73, A::bell},
      {80, 81, A::bell},
      {118, 119, A::bell},
      {132, 132, A::bell},
      {15, 15, A::bell},
      {3, 3, A::bell},
      {114, 114, A::bell},
      {84, 113, A::bell},
      {135, 140, A::bell},
      {16, 25, A::bell},
      {30, 38, A::bell},
      {44, 50, A::bell},
      {120, 131, A::bell},
      {1, 1, A::silent},
      {14, 14, A::silent},
      {28, 28, A::silent},
      {76, 76, A::silent},
      {141, 255, A::silent},
  };
  for (const auto& r : ranges) {
    // The counter is an int because the last range ends at 255: an 8-bit counter would wrap to 0
    // and the loop would never end.
    for (int s = r.first; s <= r.last; ++s) {
      EXPECT_EQ(classify_keystroke({0, static_cast<std::uint8_t>(s)}, KeyService::standard).action,
                r.action)
          << "scan " << s;
    }
  }
}

TEST(EntryKeys, BreakEntryAndTheEnhancedPrefixes) {
  EXPECT_EQ(classify_keystroke({0, 0}, KeyService::standard).action, A::brk);
  EXPECT_EQ(classify_keystroke({0, 0}, KeyService::enhanced).action, A::brk);
  EXPECT_EQ(classify_keystroke({224, 72}, KeyService::enhanced).action, A::bell);
  EXPECT_EQ(classify_keystroke({224, 75}, KeyService::enhanced).action, A::cursor_left);
  // The break test looks at the keystroke as it came, before the prefix is turned into code 0. So
  // 240 with scan code 0 reaches the extended table and is silent, while a plain 0, 0 is a break.
  EXPECT_EQ(classify_keystroke({240, 0}, KeyService::enhanced).action, A::silent);
  EXPECT_EQ(classify_keystroke({224, 0}, KeyService::enhanced).action, A::silent);
}

// 253 and 254 differ from the keyboard: as keystrokes 253 is silent and 254 is typed, but as input
// bytes 253 is typed and 254 rings.
TEST(EntryKeys, RedirectedInputBytes) {
  const struct {
    std::uint8_t b;
    EntryKey key;
  } cases[] = {
      {0, {A::type, 254}},  {254, {A::bell, 0}},     {253, {A::type, 253}},
      {13, {A::accept, 0}}, {10, {A::no_action, 0}}, {27, {A::erase_entry, 0}},
      {9, {A::tab, 0}},     {3, {A::brk, 0}},        {'5', {A::type, '5'}},
  };
  for (const auto& c : cases) EXPECT_EQ(classify_input_byte(c.b), c.key) << "byte " << int{c.b};
}

TEST(EntryKeys, InsertModeEndsBeforeMovesAndErasures) {
  for (A a : {A::cursor_left, A::cursor_right, A::cursor_to_start, A::cursor_to_end, A::word_left,
              A::word_right, A::erase_to_end, A::erase_entry, A::no_action}) {
    EXPECT_TRUE(ends_insert_mode(a)) << static_cast<int>(a);
  }
  // toggle_insert has to be in this list: if the mode were cleared before the toggle, Ins could
  // only ever turn it on.
  for (A a : {A::type, A::delete_left, A::delete_under, A::toggle_insert, A::tab, A::label_line,
              A::silent, A::bell}) {
    EXPECT_FALSE(ends_insert_mode(a)) << static_cast<int>(a);
  }
}

}  // namespace
}  // namespace console
