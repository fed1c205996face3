// Editing operations of the entry, without a screen.
#include "console/entry_buffer.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// Checks the entry's editing operations through their public calls, comparing the bytes and the
// cursor they leave behind. The starting state comes from one helper: it puts the bytes in as a
// single group, returns to the start and steps right, so it relies on put_group, cursor_to_start
// and cursor_right, and hands over an entry in overwrite mode. The table tests build a fresh entry
// for every row, so no row depends on the one before it.
EntryBuffer entry_with(std::string_view bytes, std::size_t cursor) {
  EntryBuffer e;
  EXPECT_TRUE(e.put_group(bytes));
  e.cursor_to_start();
  for (std::size_t i = 0; i < cursor; ++i) e.cursor_right();
  return e;
}

// Overwriting replaces the bytes that are there and appends the rest: 345 at index 1 of 12 takes
// the place of the 2 and grows the entry to 1345, cursor 4.
TEST(EntryBuffer, GroupsInsertOrOverwriteAtTheCursor) {
  const struct {
    const char* before;
    std::size_t cursor;
    bool insert;
    const char* group;
    const char* after;
    std::size_t cursor_after;
  } cases[] = {
      {"", 0, false, "12", "12", 2},        {"12", 0, false, "9", "92", 1},
      {"12", 1, false, "345", "1345", 4},   {"12", 0, true, "9", "912", 1},
      {"1234", 2, true, "ab", "12ab34", 4}, {"12", 2, true, "x", "12x", 3},
  };
  for (const auto& c : cases) {
    EntryBuffer e = entry_with(c.before, c.cursor);
    e.set_insert_mode(c.insert);
    EXPECT_TRUE(e.put_group(c.group)) << c.before << " + " << c.group;
    EXPECT_EQ(e.bytes(), c.after) << c.before << " + " << c.group;
    EXPECT_EQ(e.cursor(), c.cursor_after) << c.before << " + " << c.group;
  }
}

TEST(EntryBuffer, AGroupPastTheLimitIsDroppedWhole) {
  EntryBuffer e = entry_with(std::string(250, 'a'), 250);
  EXPECT_FALSE(e.put_group("0123456789"));
  EXPECT_EQ(e.size(), 250u);
  EXPECT_EQ(e.cursor(), 250u);
  EXPECT_TRUE(e.put_group("01234"));
  EXPECT_EQ(e.size(), kMaxEntry);
  EXPECT_FALSE(e.put_group("x"));
  e.set_insert_mode(true);
  e.cursor_to_start();
  // An insert grows the entry wherever the cursor stands, so even at index 0 one more byte would
  // make 256.
  EXPECT_FALSE(e.put_group("x"));
  // Overwriting inside a full entry still works.
  e.set_insert_mode(false);
  EXPECT_TRUE(e.put_group("xy"));
  EXPECT_EQ(e.bytes().substr(0, 3), "xya");
  EXPECT_EQ(e.size(), kMaxEntry);
}

TEST(EntryBuffer, DeletingLeftAndUnder) {
  const struct {
    const char* before;
    std::size_t cursor;
    bool left;
    const char* after;
    std::size_t cursor_after;
  } cases[] = {
      {"12", 2, true, "1", 1},    {"12", 0, true, "2", 0},   {"", 0, true, "", 0},
      {"123", 1, false, "13", 1}, {"12", 2, false, "12", 2},
  };
  for (const auto& c : cases) {
    EntryBuffer e = entry_with(c.before, c.cursor);
    c.left ? e.delete_left() : e.delete_under();
    EXPECT_EQ(e.bytes(), c.after) << c.before << " at " << c.cursor;
    EXPECT_EQ(e.cursor(), c.cursor_after) << c.before << " at " << c.cursor;
  }
}

TEST(EntryBuffer, CursorMovesStopAtTheEnds) {
  EntryBuffer e = entry_with("12", 0);
  e.cursor_left();
  EXPECT_EQ(e.cursor(), 0u);
  EXPECT_TRUE(e.cursor_right());
  EXPECT_TRUE(e.cursor_right());
  EXPECT_FALSE(e.cursor_right());
  EXPECT_EQ(e.cursor(), 2u);
}

// Left skips separators and then the word before them; right skips the word and then the
// separators after it. From 4, left passes the comma and abc to reach 0; from 0, right stops at 5,
// on the d.
TEST(EntryBuffer, WordMovesSkipSeparatorsThenWordBytes) {
  const struct {
    std::size_t from;
    bool left;
    std::size_t to;
  } cases[] = {{8, true, 5},  {5, true, 0},  {0, true, 0}, {0, false, 5},
               {5, false, 8}, {2, false, 5}, {4, true, 0}};
  for (const auto& c : cases) {
    EntryBuffer e = entry_with("abc, def", c.from);
    c.left ? e.word_left() : e.word_right();
    EXPECT_EQ(e.cursor(), c.to) << (c.left ? "left from " : "right from ") << c.from;
  }
}

TEST(EntryBuffer, TabWidthCountsFromTheEntryStart) {
  const struct {
    std::size_t cursor;
    std::size_t width;
  } cases[] = {{0, 8}, {3, 5}, {7, 1}, {8, 8}, {13, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(entry_with(std::string(16, 'a'), c.cursor).tab_width(), c.width) << c.cursor;
  }
}

TEST(EntryBuffer, ErasingToTheEndAndTheWholeEntry) {
  EntryBuffer e = entry_with("12345", 2);
  e.erase_to_end();
  EXPECT_EQ(e.bytes(), "12");
  EXPECT_TRUE(e.at_end());
  e.erase_entry();
  EXPECT_EQ(e.bytes(), "");
  // The cursor has to go back to 0 with the bytes, or it would point past the empty entry.
  EXPECT_EQ(e.cursor(), 0u);
}

}  // namespace
}  // namespace console
