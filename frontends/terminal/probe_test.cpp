// Probe replies as xterm, kitty and tmux send them, mixed with typed keys.
#include "frontends/terminal/probe.h"

#include <gtest/gtest.h>

namespace frontends::terminal {
namespace {

ProbeReplies feed(std::string_view bytes, std::size_t split) {
  ProbeReplies r;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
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
      {"8-bit replies", "\x9b?2;0;640;425S\x9fGi=31;OK\x9c\x9b?63;4c", true, false, true, 0, 0, 640,
       425},
      {"kitty graphics error", "\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\\x1b[?62;c", false, false, false, 0,
       0, 0, 0},
  };
  for (const Row& r : rows) {
    for (std::size_t split = 0; split <= r.replies.size(); ++split) {
      ProbeReplies p = feed(r.replies, split);
      const Capabilities& c = p.capabilities();
      EXPECT_TRUE(p.complete(false)) << r.terminal << " split " << split;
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

// The replies are complete once the device attributes, which every terminal sends, have come;
// inside tmux once the outer terminal's status report has come too, which tmux passes on (its
// DA1 reply tmux keeps).
TEST(ProbeReplies, CompleteOnceTheLastQuerysReplyComes) {
  struct Row {
    const char* case_name;
    std::string_view replies;
    bool complete, complete_through_tmux;
  };
  const Row rows[] = {
      {"a cell size only", "\x1b[6;17;8t", false, false},
      {"a terminal", "\x1b[6;17;8t\x1b[?62;c", true, false},
      {"tmux, passthrough off", "\x1b[?1;2c", true, false},
      {"tmux and the outer terminal", "\x1b[?1;2c\x1b_Gi=31;OK\x1b\\\x1b[0n", true, true},
      {"the outer terminal failing", "\x1b[?1;2c\x1b[3n", true, true},
      {"a status report, no attributes", "\x1b[0n", false, false},
  };
  for (const Row& r : rows) {
    ProbeReplies p = feed(r.replies, r.replies.size() / 2);
    EXPECT_EQ(r.complete, p.complete(false)) << r.case_name;
    EXPECT_EQ(r.complete_through_tmux, p.complete(true)) << r.case_name;
    EXPECT_EQ("", p.take_other_bytes()) << r.case_name;
  }
}

// Sizes out of range are clamped (too big) or dropped (not positive, not a number).
TEST(ProbeReplies, HostileSizesAreClampedOrDropped) {
  struct Row {
    std::string_view reply;
    int cell_w, cell_h, sixel_w, sixel_h;
  };
  const Row rows[] = {
      {"\x1b[6;2000000000;2000000000t", kMaxCellPixels, kMaxCellPixels, 0, 0},
      {"\x1b[6;30000000;7t", 7, kMaxCellPixels, 0, 0},
      {"\x1b[6;99999999999999999999999;8t", 0, 0, 0, 0},
      {"\x1b[6;-16;-8t", 0, 0, 0, 0},
      {"\x1b[6;0;0t", 0, 0, 0, 0},
      {"\x1b[6;16;0t", 0, 0, 0, 0},
      {"\x1b[6;16;+8t", 0, 0, 0, 0},
      {"\x1b[6;16;8;1t", 0, 0, 0, 0},
      {"\x1b[?2;0;2147483647;2147483647S", 0, 0, kMaxSixelPixels, kMaxSixelPixels},
      {"\x1b[?2;0;9223372036854775807;480S", 0, 0, kMaxSixelPixels, 480},
      {"\x1b[?2;0;-640;480S", 0, 0, 0, 0},
      {"\x1b[?2;0;0;0S", 0, 0, 0, 0},
      {"\x1b[?2;3;640;480S", 0, 0, 0, 0},  // status 3: an error
  };
  for (const Row& r : rows) {
    const std::string bytes = std::string(r.reply) + "\x1b[?62;4c";
    ProbeReplies p = feed(bytes, bytes.size() / 2);
    const Capabilities& c = p.capabilities();
    EXPECT_EQ(r.cell_w, c.cell_width) << r.reply.substr(1);
    EXPECT_EQ(r.cell_h, c.cell_height) << r.reply.substr(1);
    EXPECT_EQ(r.sixel_w, c.sixel_width) << r.reply.substr(1);
    EXPECT_EQ(r.sixel_h, c.sixel_height) << r.reply.substr(1);
    EXPECT_EQ("", p.take_other_bytes()) << r.reply.substr(1);
  }
}

// Inside tmux the first DA1 reply is tmux's own: only it says whether sixel can be drawn.
TEST(ProbeReplies, OnlyTheFirstDeviceAttributesCountForSixel) {
  struct Row {
    const char* case_name;
    std::string_view replies;
    bool sixel;
  };
  const Row rows[] = {
      {"tmux without sixel, the outer terminal with it", "\x1b[?1;2c\x1b[?63;1;2;4;6c", false},
      {"tmux drawing sixel itself", "\x1b[?1;2;4c\x1b[?62;c", true},
      {"one terminal with sixel", "\x1b[?62;4;22c", true},
  };
  for (const Row& r : rows) {
    ProbeReplies p = feed(r.replies, 3);
    EXPECT_EQ(r.sixel, p.capabilities().sixel) << r.case_name;
  }
}

TEST(ProbeQueries, InsideTmuxTmuxIsAskedFirstThenTheOuterTerminal) {
  const std::string q = probe_queries(true);
  EXPECT_TRUE(q.starts_with("\x1b[?u\x1b[c\x1bPtmux;")) << q;
  EXPECT_TRUE(q.ends_with("\x1bPtmux;\x1b\x1b[5n\x1b\\")) << q;
  const std::string plain = probe_queries(false);
  EXPECT_TRUE(plain.ends_with("\x1b[?u\x1b[c")) << plain;
  EXPECT_EQ(std::string::npos, plain.find("tmux"));
}

TEST(ProbeReplies, KeysTypedDuringTheProbeAreKept) {
  ProbeReplies p = feed("1\x1b[A\x1b[?1;2c2\r\x1b", 5);
  EXPECT_TRUE(p.complete(false));
  EXPECT_EQ("1\x1b[A2\r\x1b", p.take_other_bytes());
}

TEST(Passthrough, DoublesEscapesInsideTmuxOnly) {
  EXPECT_EQ("\x1bPtmux;\x1b\x1b[c\x1b\\", passthrough("\x1b[c", true));
  EXPECT_EQ("\x1b[c", passthrough("\x1b[c", false));
}

}  // namespace
}  // namespace frontends::terminal
