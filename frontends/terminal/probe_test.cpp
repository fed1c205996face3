// Probe replies as xterm, kitty and tmux send them, mixed with typed keys.
#include "frontends/terminal/probe.h"

#include <gtest/gtest.h>

namespace terminal {
namespace {

ProbeReplies feed(std::string_view bytes, std::size_t split) {
  ProbeReplies r;
  auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  r.feed(std::span(data, split));
  r.feed(std::span(data + split, bytes.size() - split));
  return r;
}

TEST(ProbeReplies, ReadsEachTerminalsAnswers) {
  struct Row {
    const char* terminal;
    std::string_view replies;
    bool kitty_graphics, kitty_keyboard, sixel;
    int cell_w, cell_h, sixel_w, sixel_h;
  };
  const Row rows[] = {
      {"xterm -ti vt340", "\x1b[?2;0;640;425S\x1b[?63;1;2;4;6;9;15;16;22;28c", false, false, true,
       0, 0, 640, 425},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;17;8t\x1b[?0u\x1b[?62;c", true, true, false, 8, 17, 0,
       0},
      {"tmux", "\x1b[?1;2c", false, false, false, 0, 0, 0, 0},
      {"kitty graphics error", "\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\\x1b[?62;c", false, false, false, 0,
       0, 0, 0},
  };
  for (const Row& r : rows) {
    for (std::size_t split = 0; split <= r.replies.size(); ++split) {
      ProbeReplies p = feed(r.replies, split);
      const Capabilities& c = p.capabilities();
      EXPECT_EQ(1, p.sentinels()) << r.terminal << " split " << split;
      EXPECT_EQ(r.kitty_graphics, c.kitty_graphics) << r.terminal;
      EXPECT_EQ(r.kitty_keyboard, c.kitty_keyboard) << r.terminal;
      EXPECT_EQ(r.sixel, c.sixel) << r.terminal;
      EXPECT_EQ(r.cell_w, c.cell_width) << r.terminal;
      EXPECT_EQ(r.cell_h, c.cell_height) << r.terminal;
      EXPECT_EQ(r.sixel_w, c.sixel_width) << r.terminal;
      EXPECT_EQ(r.sixel_h, c.sixel_height) << r.terminal;
      EXPECT_EQ("", p.take_other_bytes()) << r.terminal;
    }
  }
}

TEST(ProbeReplies, KeysTypedDuringTheProbeAreKept) {
  ProbeReplies p = feed("1\x1b[A\x1b[?1;2c2\r\x1b", 5);
  EXPECT_EQ(1, p.sentinels());
  EXPECT_EQ("1\x1b[A2\r\x1b", p.take_other_bytes());
}

TEST(Passthrough, DoublesEscapesInsideTmuxOnly) {
  EXPECT_EQ("\x1bPtmux;\x1b\x1b[c\x1b\\", passthrough("\x1b[c", true));
  EXPECT_EQ("\x1b[c", passthrough("\x1b[c", false));
}

}  // namespace
}  // namespace terminal
