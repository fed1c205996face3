// The line editor on the virtual text page: what each scenario leaves in the cells, where the
// output continues, and what reaches standard output.
#include "console/line_entry.h"

#include "console/text_screen.h"
#include "test_support/console_fixture.h"

namespace console {
namespace {

using platform::Keystroke;
using test_support::ConsoleTest;
using test_support::kBackspace;
using test_support::kCtrlBreak;
using test_support::kCtrlC;
using test_support::kCtrlLeft;
using test_support::kCtrlRight;
using test_support::kCtrlT;
using test_support::kEnter;
using test_support::kEsc;
using test_support::kHome;
using test_support::kIns;
using test_support::kLeft;
using test_support::kRight;
using test_support::kTab;
using test_support::Redirection;

// Runs whole prompts against a virtual screen, with keys or redirected bytes queued beforehand,
// and then checks the cells, the cursor, the bells, the waits and standard output. Each call of
// type adds a batch that arrives at a later wait, so the batch limits decide which characters are
// gathered into one group. Most column figures follow from the prompt: its 31 characters and the
// "? " fill 33 cells, so the entry starts in column 34 and has 47 cells left on an 80-column row.
constexpr std::string_view kPrompt = "How big do you want the circles";

class LineEntryTest : public ConsoleTest {
 protected:
  // Clears the screen and asks the program's question; the keys must have been typed.
  std::optional<int> ask() {
    // The result is empty when the question was answered. A break or the end of redirected input
    // leaves the run early, and the result then holds an exit value, 0 in the tests below.
    return run([this] {
      clear_text_screen(rt());
      entry_ = ask_line(rt(), kPrompt);
    });
  }
  // Assigned only when ask_line returns, so a run that ends early leaves the earlier value here.
  std::string entry_;
};

TEST_F(LineEntryTest, FirstPromptWaitsWithTheUnderlineCursorInColumn34) {
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(row_text(1), padded("How big do you want the circles? "));
  ASSERT_EQ(waits().size(), 1u);
  EXPECT_EQ(waits()[0].cursor_shape, 0x0707);
  EXPECT_EQ(waits()[0].cursor_row, 0);
  // Waits record zero-based positions, so 33 is column 34, while cursor() and row_text count from
  // 1.
  EXPECT_EQ(waits()[0].cursor_col, 33);
  // The editor presents the screen only when no keystroke is waiting, so one wait for one key
  // gives one present.
  EXPECT_EQ(presents(), 1);
  EXPECT_TRUE(display().cursor_hidden());  // hidden again once the entry is done
  EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

TEST_F(LineEntryTest, InsertModeShowsTheHalfBlockUntilAMoveEndsIt) {
  type("1");
  type(kIns);
  type(kLeft);
  type(kEnter);
  ASSERT_FALSE(ask());
  // One shape for each wait, taken before the key it waits for: the third wait follows Ins and
  // shows the half block, the fourth follows Left, which has ended insert mode.
  const std::uint16_t shapes[] = {0x0707, 0x0707, 0x0407, 0x0707};
  ASSERT_EQ(waits().size(), std::size(shapes));
  for (std::size_t i = 0; i < std::size(shapes); ++i) {
    EXPECT_EQ(waits()[i].cursor_shape, shapes[i]) << "wait " << i;
  }
  // The typed 1 is already in the entry at the second wait, because pending characters are put in
  // as soon as no further key is waiting.
  EXPECT_EQ(waits()[1].cursor_col, 34);
  EXPECT_EQ(waits()[3].cursor_col, 33);
}

TEST_F(LineEntryTest, TwelveAndEnter) {
  type("12");
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(entry_, "12");
  EXPECT_EQ(row_text(1), padded("How big do you want the circles? 12"));
  EXPECT_EQ(cursor(), std::make_pair(2, 1));
  EXPECT_TRUE(all_cells_grey_on_black());
}

// 33 + 47 = 80, so index 47 would leave the cursor in a pending wrap. The display writes a blank
// on row 2 and rests there, and the new line after Enter then goes on to row 3.
TEST_F(LineEntryTest, FortySevenBytesFillTheRowAndTheNextOutputStartsTwoRowsDown) {
  type(std::string(47, '7'));
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(row_text(1), "How big do you want the circles? " + std::string(47, '7'));
  EXPECT_EQ(row_text(2), blank_row());
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

// Left goes back to index 46 in column 80 and Right returns to 47, so the wrap is made a second
// time. It must neither add a row nor leave anything but a blank on row 2.
TEST_F(LineEntryTest, TheCursorNeverRestsOnAPendingWrap) {
  type(std::string(47, '7'));
  type(kLeft);
  type(kRight);
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
  EXPECT_EQ(row_text(2), blank_row());
}

TEST_F(LineEntryTest, AFullEntryRingsTheBellAndOverwritingStillWorks) {
  type(std::string(255, 'a'));
  type("b");
  type(kLeft);
  type("c");
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(entry_, std::string(254, 'a') + "c");
  // The 255 bytes take 47 cells on row 1, 80 each on rows 2 and 3, and 48 on row 4, the last of
  // them the overwritten c.
  EXPECT_EQ(row_text(4), padded(std::string(47, 'a') + "c"));
  EXPECT_EQ(cursor(), std::make_pair(5, 1));
}

// The digits come as a batch of their own, after the 250 letters are all in, so they form one
// group: 250 + 10 = 260 is refused whole. Gathered together with the letters, the last four digits
// would have fitted.
TEST_F(LineEntryTest, TypedAheadCharactersThatDoNotFitAreRefusedWithOneBell) {
  type(std::string(250, 'a'));
  type("0123456789");
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(entry_, std::string(250, 'a'));
}

TEST_F(LineEntryTest, TypedAheadCharactersGoInSixteenAtATime) {
  // Everything arrives at once: 255 bytes go in as groups of 16, and the 16th group
  // (bytes 241 to 256) does not fit, so it is dropped whole.
  std::vector<Keystroke> all(256, Keystroke{'a', 0x1E});
  // A full group stays pending until the next key, so it is Enter that tries to put the 16th group
  // in.
  all.push_back(kEnter);
  type(all);
  ASSERT_FALSE(ask());
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(entry_, std::string(240, 'a'));
}

// Some results hang on the mode or the index. Home ends insert mode, so 9 replaces the 1 and gives
// 92. Ctrl+Enter does the same without moving, giving 9 and not 91. Two Tabs after abc add 5 and
// then 8 blanks, up to index 16.
TEST_F(LineEntryTest, EditingScenarios) {
  const struct {
    const char* name;
    std::vector<std::vector<Keystroke>> batches;
    std::string entry;
    int bells;
  } cases[] = {
      {"Right at the end types a blank", {{{'1', 2}, {'2', 3}}, {kRight}}, "12 ", 0},
      {"Backspace at index 0", {{{'1', 2}, {'2', 3}}, {kHome}, {kBackspace}}, "2", 0},
      {"Ins, Home, 9 overwrites", {{{'1', 2}, {'2', 3}}, {kIns}, {kHome}, {{'9', 10}}}, "92", 0},
      {"Ins inserts", {{{'1', 2}, {'2', 3}}, {kLeft}, {kIns}, {{'9', 10}}}, "192", 0},
      {"Tab at 3", {{{'a', 1}, {'b', 1}, {'c', 1}}, {kTab}, {{'x', 1}}}, "abc     x", 0},
      {"Tab at 8",
       {{{'a', 1}, {'b', 1}, {'c', 1}}, {kTab}, {kTab}},
       "abc" + std::string(13, ' '),
       0},
      {"Up, Down, PgUp, Alt+X ring", {{{0, 72}}, {{0, 80}}, {{0, 73}}, {{0, 45}}}, "", 4},
      {"F1 is silent", {{{'1', 2}}, {{0, 59}}}, "1", 0},
      {"Esc empties", {{{'1', 2}, {'2', 3}}, {kEsc}}, "", 0},
      {"Ctrl+A is typed", {{{1, 0x1E}}}, "\x01", 0},
      {"Ctrl+Backspace is typed", {{{127, 0x0E}}}, "\x7f", 0},
      {"253 is ignored", {{{253, 0}}}, "", 0},
      {"Del under the cursor", {{{'1', 2}, {'2', 3}}, {kHome}, {{0, 83}}}, "2", 0},
      {"Ctrl+End erases to the end", {{{'1', 2}, {'2', 3}}, {kLeft}, {{0, 117}}}, "1", 0},
      {"Ctrl+Enter turns insert off",
       {{{'1', 2}}, {kHome}, {kIns}, {{10, 0x1C}}, {{'9', 1}}},
       "9",
       0},
  };
  for (const auto& c : cases) {
    // Every scenario needs a fresh start, since the bells are compared as totals and one scenario
    // rings four.
    boot();
    for (const auto& batch : c.batches) type(batch);
    type(kEnter);
    ASSERT_FALSE(ask()) << c.name;
    EXPECT_EQ(entry_, c.entry) << c.name;
    EXPECT_EQ(bells(), c.bells) << c.name;
    // Trailing blanks look the same as empty cells here, so for Right and Tab it is the comparison
    // of entry_ that proves them.
    EXPECT_EQ(row_text(1), padded("How big do you want the circles? " + c.entry)) << c.name;
  }
}

TEST_F(LineEntryTest, WordMovesOnAnEntryOfTwoWords) {
  type("abc, def");
  type(kCtrlLeft);
  type("X");  // overwrites at index 5
  // After the X the cursor is at 6, inside the word, so this move only returns to 5; the next one
  // reaches 0.
  type(kCtrlLeft);
  type(kCtrlLeft);
  type("Y");  // at index 0
  type(kCtrlRight);
  type("Z");  // at index 5
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(entry_, "Ybc, Zef");
}

TEST_F(LineEntryTest, ControlBytesShowAsGlyphs) {
  type(std::vector<Keystroke>{{1, 0x1E}, {7, 0x22}});  // Ctrl+A is typed, Ctrl+G rings
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(display().cell(0, 33).ch, 1);
  EXPECT_EQ(bells(), 1);
}

TEST_F(LineEntryTest, UpkeepRewritesOnlyFromTheFirstChangedCell) {
  type("abc");
  type("d");
  type(kHome);
  type(kRight);
  type("X");
  type(kEnter);
  // A mark put into the first entry cell behind the editor's back shows which cells it rewrote.
  int wait = 0;
  at_each_wait([&wait](platform::Machine& m) {
    // The second wait comes after abc has been shown. A mark set at the first wait would be
    // overwritten by the a.
    if (wait++ == 1) m.video().display().cell(0, 33).ch = 'Q';
  });
  ASSERT_FALSE(ask());
  EXPECT_EQ(entry_, "aXcd");
  EXPECT_EQ(row_text(1), padded("How big do you want the circles? QXcd"));
}

// The 60 bytes cover 47 cells of row 1 and 13 of row 2. Esc has to blank both parts, and the
// cursor has to come back to row 1, or the next output would not start on row 2.
TEST_F(LineEntryTest, ShorterEntryBlanksTheOldTailAcrossRows) {
  type(std::string(60, 'x'));
  type(kEsc);
  type("5");
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(row_text(1), padded("How big do you want the circles? 5"));
  EXPECT_EQ(row_text(2), blank_row());
  EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

// Enter moves the cursor to the entry's end before the new line is made. From index 0 on row 1,
// the output would otherwise continue on row 2, over the remaining 53 bytes.
TEST_F(LineEntryTest, EnterOnAnEarlierRowContinuesBelowTheWholeEntry) {
  type(std::string(100, 'x'));
  type(kHome);
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(row_text(2), padded(std::string(53, 'x')));
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

TEST_F(LineEntryTest, CtrlCShowsBreakAfterTheLastByte) {
  for (Keystroke brk : {kCtrlC, kCtrlBreak}) {
    boot();
    type("12");
    // Home puts the cursor on the 1, so the break text lands after the 2 only because the editor
    // moves to the end first.
    type(kHome);
    type(brk);
    EXPECT_EQ(ask(), 0);
    EXPECT_EQ(row_text(1), padded("How big do you want the circles? 12*Break*"));
    EXPECT_EQ(row_text(2), padded("Hit any key to return to system"));
    EXPECT_EQ(key_prompts(), 1);
    EXPECT_EQ(rt().errors.current_error, 0x800D);
  }
}

TEST_F(LineEntryTest, LabelLineToggles) {
  for (int cols : {80, 40}) {
    boot(cols, 25);
    type("1");
    type(kCtrlT);
    type("2");
    type(kEnter);
    ASSERT_FALSE(ask());
    EXPECT_EQ(row_text(25).substr(0, 9), "1       2") << cols;
    // The last label field is 8 cells wide, and its number shows how many fit: 10 in 80 columns, 5
    // in 40.
    EXPECT_EQ(row_text(25).substr(static_cast<std::size_t>(cols - 8)),
              cols == 80 ? "10      " : "5       ");
    EXPECT_EQ(entry_, "12") << cols;
    EXPECT_TRUE(rt().screen.label_line_shown);
    type(kCtrlT);
    type(kEnter);
    // Asks again without clearing the screen, so that row 1 can show the first answer untouched by
    // the second toggle.
    ASSERT_FALSE(run([this] { entry_ = ask_line(rt(), kPrompt); }));
    EXPECT_EQ(row_text(25), blank_row()) << cols;
    EXPECT_EQ(row_text(1), padded("How big do you want the circles? 12")) << cols;
  }
}

TEST_F(LineEntryTest, APromptOnRow24ScrollsAndTheLabelRowStays) {
  rt().screen.label_line_shown = true;
  clear_text_screen(rt());
  set_text_cursor(rt(), 24, 1);
  type("5");
  type(kEnter);
  ASSERT_FALSE(run([this] { entry_ = ask_line(rt(), kPrompt); }));
  EXPECT_EQ(row_text(23), padded("How big do you want the circles? 5"));
  EXPECT_EQ(row_text(24), blank_row());
  EXPECT_EQ(row_text(25).substr(0, 9), "1       2");
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

// The first 47 bytes fill row 24, and the wrap scrolls them to row 23 with 53 more below. The
// origin has to follow, or the z would land in the tail. The new line after Enter scrolls once
// more, which leaves the entry on rows 22 and 23.
TEST_F(LineEntryTest, AnEntryGrowingPastTheBottomRowScrollsItUp) {
  clear_text_screen(rt());
  set_text_cursor(rt(), 24, 1);
  type(std::string(100, 'y'));
  type(kHome);
  type("z");  // rewritten where the entry now stands, one row higher
  type(kEnter);
  ASSERT_FALSE(run([this] { entry_ = ask_line(rt(), kPrompt); }));
  EXPECT_EQ(row_text(22), "How big do you want the circles? z" + std::string(46, 'y'));
  EXPECT_EQ(row_text(23), padded(std::string(53, 'y')));
  EXPECT_EQ(row_text(24), blank_row());
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(LineEntryTest, APromptEndingInTheLastColumnStartsTheEntryOnTheNextRow) {
  clear_text_screen(rt());
  // 78 dashes and "? " make exactly 80 cells, so the entry's display starts in a pending wrap and
  // must make it before it takes its origin.
  put_text(rt(), std::string(78, '-'));
  type("1");
  type(kEnter);
  ASSERT_FALSE(run([this] { entry_ = ask_line(rt(), ""); }));
  EXPECT_EQ(row_text(1), std::string(78, '-') + "? ");
  EXPECT_EQ(row_text(2), padded("1"));
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

TEST_F(LineEntryTest, RedirectedInputIsReadByteByByte) {
  boot(80, 25, Redirection{.input = true, .output = false});
  // The length 8 is given because the string holds a zero byte. The literal is split after \0 so
  // that the 3 is not read as part of the escape. Nothing after the carriage return is read, so
  // the x does not show up.
  redirect_input(
      std::string("1\0"
                  "3\xfe\t4\r"
                  "x",
                  8));
  ASSERT_FALSE(ask());
  EXPECT_EQ(entry_,
            "1\xfe"
            "3     4");
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(row_text(1), padded("How big do you want the circles? " + entry_));
  EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

TEST_F(LineEntryTest, RedirectedInputGoesInSixteenAtATimeOrBeforeAnAction) {
  boot(80, 25, Redirection{.input = true, .output = false});
  // Redirected input is not checked for waiting keys, so the last 10 letters stay pending and
  // share a group with the digits 0 to 5.
  redirect_input(std::string(250, 'a') + "0123456789\r");
  ASSERT_FALSE(ask());
  // 15 groups of 16 fill 240 places; the group of 16 after them does not fit, the last 4 do.
  EXPECT_EQ(entry_, std::string(240, 'a') + "6789");
  EXPECT_EQ(bells(), 1);
}

TEST_F(LineEntryTest, TheEndOfRedirectedInputIsError62) {
  boot(80, 25, Redirection{.input = true, .output = true});
  redirect_input("12\x02");  // Ctrl+B moves the cursor to the start before the input ends
  EXPECT_EQ(ask(), 0);
  // The 12 is missing from standard output because the entry is written there only when it is
  // accepted.
  EXPECT_EQ(stdout_bytes(),
            "How big do you want the circles? \r\nInput past end of file in module QUILMOR  at "
            "address 1000:0000\r\n");
  EXPECT_EQ(rt().errors.current_error, 0x103E);
  EXPECT_EQ(key_prompts(), 0);
}

TEST_F(LineEntryTest, BothRedirectedTheEntryGoesToStandardOutputOnly) {
  boot(80, 25, Redirection{.input = true, .output = true});
  // Ctrl+B leaves the cursor at index 0, yet the whole entry is written out: its bytes are sent,
  // not those up to the cursor.
  redirect_input("12\x02\r");
  ASSERT_FALSE(ask());
  EXPECT_EQ(stdout_bytes(), "How big do you want the circles? 12\r\n");
  EXPECT_EQ(row_text(1), blank_row());
}

TEST_F(LineEntryTest, RedirectedOutputEchoesOnTheScreenWhenTheKeyboardIsTheConsole) {
  boot(80, 25, Redirection{.input = false, .output = true});
  type("12");
  type(kHome);
  type(kEnter);
  ASSERT_FALSE(ask());
  EXPECT_EQ(stdout_bytes(), "How big do you want the circles? 12\r\n");
  // The prompt went to standard output, so on the screen the entry starts in column 1.
  EXPECT_EQ(row_text(1), padded("12"));
  // The redirected new line does not move the screen, so ask_line makes a second one there.
  EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

}  // namespace
}  // namespace console
