// The user leaving in the middle of a run: the host's QuitRequest ends the program through its
// normal ending, and no key prompt waits.
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/key_lookahead.h"
#include "runtime/startup.h"
#include "test_support/fake_machine.h"

namespace runtime {
namespace {

// The drawing stage: the end of the run has to put the text mode back.
void enter_graphics(Runtime& rt) {
  rt.screen.screen_used = true;
  rt.machine.video().set_video_mode({platform::kGraphicsMode, 80, 30});
}

TEST(StartProgram, UserLeavingEndsTheRunThroughTheExitList) {
  struct Case {
    const char* name;
    MainRoutine main_routine;
    platform::KeyWait waited_at;
  };
  const Case cases[] = {
      {"while waiting for a keystroke",
       [](Runtime& rt) {
         enter_graphics(rt);
         wait_keystroke(rt);
       },
       platform::KeyWait::entry},
      {"at the key prompt after an error",
       [](Runtime& rt) {
         enter_graphics(rt);
         raise_error(rt, 5);
       },
       platform::KeyWait::any_key},
      {"at the key prompt after a break",
       [](Runtime& rt) {
         enter_graphics(rt);
         report_break(rt);
       },
       platform::KeyWait::any_key},
  };
  for (const Case& c : cases) {
    test_support::FakeMachine m;
    int quits = 0;
    m.host.on_wait_for_key = [&quits](platform::Machine&, platform::KeyWait) {
      if (quits++ > 0) ADD_FAILURE() << "waited again after the user left";
      throw platform::QuitRequest{};
    };
    EXPECT_EQ(start_program(m.rt, c.main_routine), 0) << c.name;
    ASSERT_EQ(m.host.waits.size(), 1u) << c.name;
    EXPECT_EQ(m.host.waits[0].why, c.waited_at) << c.name;
    EXPECT_EQ(m.host.count("before_restore"), 1) << c.name;
    EXPECT_EQ(m.machine.display().mode.number, 0x03) << c.name << ": the display was put back";
    ASSERT_FALSE(m.trace.empty()) << c.name;
    EXPECT_EQ(m.trace.back(), "exit status=0") << c.name;
  }
}

}  // namespace
}  // namespace runtime
