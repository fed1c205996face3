// The question loop: what the screen shows after each refusal, and the answers it accepts.
#include "console/number_entry.h"

#include <bit>

#include "console/text_screen.h"
#include "test_support/console_fixture.h"

namespace console {
namespace {

using test_support::ConsoleTest;
using test_support::kEnter;
using test_support::kHome;
using test_support::kIns;
using test_support::Redirection;

constexpr std::string_view kPrompt = "How big do you want the circles";

class NumberEntryTest : public ConsoleTest {
 protected:
  std::optional<int> ask() {
    return run([this] {
      clear_text_screen(rt());
      value_ = prompt_for_number(rt(), kPrompt);
    });
  }
  void answer(std::string_view text) {
    type(text);
    type(kEnter);
  }
  float value_ = -1.0f;
};

TEST_F(NumberEntryTest, RefusalsAndInterceptedErrorsLayOutTheirRows) {
  const struct {
    const char* refused;
    std::vector<std::string> rows;  // from row 2 down, before the new prompt
  } cases[] = {
      {"12abc", {"", "Redo from start"}},
      {"1,2", {"", "Redo from start"}},
      {"1E39", {"", "Overflow", "Redo from start"}},
      {"1.5%", {"", "Type mismatch", "Redo from start"}},
  };
  for (const auto& c : cases) {
    boot();
    answer(c.refused);
    answer("5");
    ASSERT_FALSE(ask()) << c.refused;
    EXPECT_EQ(value_, 5.0f) << c.refused;
    EXPECT_EQ(row_text(1), padded("How big do you want the circles? " + std::string(c.refused)));
    int row = 2;
    for (const std::string& text : c.rows) EXPECT_EQ(row_text(row++), padded(text)) << c.refused;
    EXPECT_EQ(row_text(row), padded("How big do you want the circles? 5")) << c.refused;
    EXPECT_EQ(cursor(), std::make_pair(row + 1, 1)) << c.refused;
  }
}

TEST_F(NumberEntryTest, RepeatedRefusalsScrollTheTextAreaButNotTheLabelRow) {
  rt().screen.label_line_shown = true;
  for (int i = 0; i < 9; ++i) answer("x");
  answer("1E39");
  answer("7");
  ASSERT_FALSE(ask());
  // 9 refusals take 27 rows, the error 4 more, the answer 1: 32 rows, so 8 scrolled away.
  EXPECT_EQ(row_text(24), blank_row());
  EXPECT_EQ(row_text(23), padded("How big do you want the circles? 7"));
  EXPECT_EQ(row_text(22), padded("Redo from start"));
  EXPECT_EQ(row_text(21), padded("Overflow"));
  EXPECT_EQ(row_text(20), blank_row());
  EXPECT_EQ(row_text(19), padded("How big do you want the circles? 1E39"));
  EXPECT_EQ(row_text(18), padded("Redo from start"));
  EXPECT_EQ(row_text(25).substr(0, 9), "1       2");
  EXPECT_EQ(value_, 7.0f);
}

TEST_F(NumberEntryTest, ARefusedAnswerLeavesNothingBehind) {
  type("123x");
  type(kIns);  // insert mode, left on at Enter
  type(kHome);
  type(kIns);
  type(kEnter);
  answer("");  // a new, empty entry
  ASSERT_FALSE(ask());
  EXPECT_EQ(value_, 0.0f);
  EXPECT_EQ(row_text(1), padded("How big do you want the circles? 123x"));
  EXPECT_EQ(row_text(4), padded("How big do you want the circles? "));
  EXPECT_EQ(waits().back().cursor_shape, 0x0707);  // the new entry starts in overwrite mode
  EXPECT_FALSE(rt().errors.error_interceptor);
}

TEST_F(NumberEntryTest, TraceLinesNameTheRefusedAndTheAcceptedAnswer) {
  std::vector<std::string> lines;
  rt().machine.trace().attach([&lines](std::string_view line) {
    if (line.starts_with("answer")) lines.emplace_back(line);
  });
  answer("1.5%");
  answer("1a");
  answer("0.1");
  ASSERT_FALSE(ask());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(value_), 0x3DCCCCCDu);
  const std::vector<std::string> expected = {
      "answer entry=312E3525 error=13",
      "answer entry=3161 refused",
      "answer entry=302E31 accepted single=3DCCCCCD",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(NumberEntryTest, RedirectedTranscript) {
  boot(80, 25, Redirection{.input = true, .output = true});
  redirect_input("12abc\r5\r");
  ASSERT_FALSE(ask());
  EXPECT_EQ(value_, 5.0f);
  EXPECT_EQ(stdout_bytes(),
            "How big do you want the circles? 12abc\r\n\r\nRedo from start\r\n"
            "How big do you want the circles? 5\r\n");
  EXPECT_EQ(row_text(1), blank_row());
}

TEST_F(NumberEntryTest, RedirectedOutputWithTheKeyboardEchoesOnTheScreenOnly) {
  boot(80, 25, Redirection{.input = false, .output = true});
  answer("x");
  answer("3");
  ASSERT_FALSE(ask());
  EXPECT_EQ(stdout_bytes(),
            "How big do you want the circles? x\r\n\r\nRedo from start\r\n"
            "How big do you want the circles? 3\r\n");
  EXPECT_EQ(row_text(1), padded("x"));
  EXPECT_EQ(row_text(2), padded("3"));
}

}  // namespace
}  // namespace console
