// The key poll: its classification of keystrokes under both keyboard services, the look-ahead
// slot, and the redirected form.
#include "runtime/key_poll.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/fake_machine.h"

namespace runtime {
namespace {

using platform::KeyService;
using platform::Keystroke;

std::string two(std::uint8_t s) { return std::string{'\0', static_cast<char>(s)}; }
std::string one(std::uint8_t c) { return std::string(1, static_cast<char>(c)); }

// Each row's keystroke is followed in the queue by 'z'. A reported or dropped keystroke leaves 'z'
// for the next poll; a skipped one (or one the service never delivers) lets this poll reach 'z'.
TEST(PollKey, ClassifiesEachKeystroke) {
  struct Row {
    KeyService service;
    Keystroke key;
    std::string first;
    bool z_left;
  };
  const KeyService E = KeyService::enhanced;
  const KeyService S = KeyService::standard;
  const Row rows[] = {
      {E, {'a', 0x1E}, "a", true},   {E, {13, 0x1C}, one(13), true}, {E, {27, 0x01}, one(27), true},
      {E, {8, 0x0E}, one(8), true},  {E, {3, 0x2E}, one(3), true},   {E, {128, 0}, one(128), true},
      {E, {254, 0}, one(254), true}, {E, {255, 0}, one(255), true},  {E, {253, 0}, "", true},
      {E, {0, 0}, "z", false},       {E, {0, 59}, two(59), true},    {E, {0, 72}, two(72), true},
      {E, {0, 45}, two(45), true},   {E, {0, 134}, two(134), true},  {E, {0, 3}, two(3), true},
      {E, {0, 140}, two(140), true}, {E, {224, 72}, two(72), true},  {E, {240, 72}, two(72), true},
      {E, {224, 0}, "", true},       {E, {240, 0}, "", true},        {E, {0, 1}, "", true},
      {E, {0, 14}, "", true},        {E, {0, 28}, "", true},         {E, {0, 76}, "", true},
      {E, {0, 141}, "", true},       {E, {0, 253}, "", true},        {S, {'a', 0x1E}, "a", true},
      {S, {0, 59}, two(59), true},   {S, {224, 72}, two(72), true},  {S, {224, 0}, one(224), true},
      {S, {0, 0}, "z", false},       {S, {0, 134}, "z", false},
  };
  for (const Row& r : rows) {
    test_support::FakeMachine m;
    m.rt.startup.key_service = r.service;
    m.type(r.key);
    m.type("z");
    const std::string row = (r.service == E ? "enhanced " : "standard ") +
                            std::to_string(r.key.char_code) + "/" + std::to_string(r.key.scan_code);
    EXPECT_EQ(r.first, poll_key(m.rt)) << row;
    EXPECT_EQ(r.z_left ? "z" : "", poll_key(m.rt)) << row;
    EXPECT_FALSE(m.rt.key_lookahead) << row;
    EXPECT_TRUE(m.machine.keyboard().empty()) << row;
  }
}

TEST(PollKey, AcceptedScanCodesAreExactlyTheListedSet) {
  for (int s = 0; s < 256; ++s) {
    const bool listed = s == 3 || (s >= 15 && s <= 25) || (s >= 30 && s <= 38) ||
                        (s >= 44 && s <= 50) || (s >= 59 && s <= 68) || (s >= 71 && s <= 73) ||
                        s == 75 || s == 77 || (s >= 79 && s <= 140);
    EXPECT_EQ(listed, accepted_scan_code(static_cast<std::uint8_t>(s))) << s;
  }
}

TEST(PollKey, EmptyQueueGivesEmptyTextWithoutWaiting) {
  test_support::FakeMachine m;
  EXPECT_EQ("", poll_key(m.rt));
  EXPECT_TRUE(m.host.calls.empty());
}

TEST(PollKey, TakesOneKeystrokePerCallLookAheadFirst) {
  test_support::FakeMachine m;
  m.rt.key_lookahead = Keystroke{'q', 0x10};
  m.type("ab");
  EXPECT_EQ("q", poll_key(m.rt));
  EXPECT_EQ("a", poll_key(m.rt));
  EXPECT_EQ("b", poll_key(m.rt));
  EXPECT_EQ("", poll_key(m.rt));
}

TEST(PollKey, TracesEveryKeystrokeTaken) {
  test_support::FakeMachine m;
  m.type(Keystroke{0, 0});
  m.type(Keystroke{0, 0x3B});
  EXPECT_EQ(two(0x3B), poll_key(m.rt));
  EXPECT_EQ((std::vector<std::string>{"key char=00 scan=00", "key char=00 scan=3B"}), m.trace);
}

TEST(PollKey, RedirectedInputGivesEveryByteThenEndsTheProgram) {
  test_support::FakeMachine m;
  m.redirect_input(std::string("x\r\0\xFD", 4));
  m.type("k");  // the keyboard is not read
  EXPECT_EQ("x", poll_key(m.rt));
  EXPECT_EQ(one(13), poll_key(m.rt));
  EXPECT_EQ(one(0), poll_key(m.rt));
  EXPECT_EQ(one(253), poll_key(m.rt));
  m.register_exit_list();
  EXPECT_EQ(0, test_support::exit_status_of([&] { poll_key(m.rt); }));
  EXPECT_EQ(0, m.rt.errors.current_error);
  EXPECT_EQ((std::vector<std::string>{"exit status=0"}), m.trace);
  EXPECT_EQ(1u, m.machine.keyboard().size());
}

}  // namespace
}  // namespace runtime
