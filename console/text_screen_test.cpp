// The text screen's output rules on the virtual text page.
#include "console/text_screen.h"

#include "test_support/console_fixture.h"

namespace console {
namespace {

using test_support::ConsoleTest;
using test_support::Redirection;

using TextScreenTest = ConsoleTest;

TEST_F(TextScreenTest, ClearBlanksEveryRowAndHidesTheCursor) {
  put_text(rt(), "old text");
  rt().machine.video().set_cursor_type(platform::kDefaultCursor);
  clear_text_screen(rt());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_text(row), blank_row()) << "row " << row;
  EXPECT_TRUE(all_cells_grey_on_black());
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
  EXPECT_TRUE(display().cursor_hidden());
  EXPECT_EQ(display().cursor_row, 0);
  EXPECT_EQ(display().cursor_col, 0);
}

TEST_F(TextScreenTest, FullRowLeavesAPendingWrapThatTheNextByteMakes) {
  clear_text_screen(rt());
  put_text(rt(), std::string(80, 'a'));
  EXPECT_EQ(cursor(), std::make_pair(1, 81));
  EXPECT_EQ(display().cursor_col, 79);  // the hardware cursor shows in column W
  EXPECT_EQ(row_text(2), blank_row());
  put_char(rt(), 'b');
  EXPECT_EQ(row_text(2), padded("b"));
  EXPECT_EQ(cursor(), std::make_pair(2, 2));
}

TEST_F(TextScreenTest, NewLineAfterAFullRowMovesDownOnlyOneRow) {
  clear_text_screen(rt());
  put_text(rt(), std::string(80, 'a'));
  new_line(rt());
  EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

TEST_F(TextScreenTest, ScrollingMovesOnlyTheTextAreaAndLeavesTheLabelRow) {
  clear_text_screen(rt());
  rt().screen.label_line_shown = true;
  clear_text_screen(rt());
  const std::string labels = row_text(25);
  for (int row = 1; row <= 24; ++row) {
    put_text(rt(), "line " + std::to_string(row));
    if (row < 24) new_line(rt());
  }
  new_line(rt());
  EXPECT_EQ(row_text(1), padded("line 2"));
  EXPECT_EQ(row_text(23), padded("line 24"));
  EXPECT_EQ(row_text(24), blank_row());
  EXPECT_EQ(row_text(25), labels);
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
  EXPECT_TRUE(all_cells_grey_on_black());
}

TEST_F(TextScreenTest, TextLongerThanTheRowWrapsOntoTheNext) {
  clear_text_screen(rt());
  set_text_cursor(rt(), 3, 75);
  put_text(rt(), "0123456789\rX");
  EXPECT_EQ(row_text(3).substr(74), "012345");
  EXPECT_EQ(row_text(4), padded("6789"));
  EXPECT_EQ(row_text(5), padded("X"));
}

TEST_F(TextScreenTest, LabelLineHasOneNumberEveryEightColumns) {
  const struct {
    int cols;
    std::string labels;
  } cases[] = {
      {80, "1       2       3       4       5       6       7       8       9       10      "},
      {40, "1       2       3       4       5       "},
  };
  for (const auto& c : cases) {
    boot(c.cols, 25);
    rt().screen.label_line_shown = true;
    clear_text_screen(rt());
    EXPECT_EQ(row_text(25), c.labels) << c.cols << " columns";
    EXPECT_EQ(cursor(), std::make_pair(1, 1)) << c.cols << " columns";
  }
}

TEST_F(TextScreenTest, RedirectedOutputGoesToStandardOutputWithCrLf) {
  boot(80, 25, Redirection{.input = false, .output = true});
  clear_text_screen(rt());
  put_text(rt(), "How big?");
  new_line(rt());
  put_char(rt(), ' ');
  EXPECT_EQ(stdout_bytes(), "How big?\r\n ");
  EXPECT_EQ(row_text(1), blank_row());
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
}

TEST_F(TextScreenTest, BellSoundsOnTheConsoleOrGoesIntoRedirectedOutput) {
  sound_bell(rt());
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(stdout_bytes(), "");
  boot(80, 25, Redirection{.input = false, .output = true});
  sound_bell(rt());
  EXPECT_EQ(bells(), 0);
  EXPECT_EQ(stdout_bytes(), "\a");
}

}  // namespace
}  // namespace console
