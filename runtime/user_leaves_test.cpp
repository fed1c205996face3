// The user leaving in the middle of a run: the host's QuitRequest ends the program through its
// normal ending, and no key prompt waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const char* waited_at;
  };
  const Case cases[] = {
      {"while waiting for a keystroke",
       [](Runtime& rt) {
         enter_graphics(rt);
         wait_keystroke(rt);
       },
       "wait:entry"},
      {"at the key prompt after an error",
       [](Runtime& rt) {
         enter_graphics(rt);
         raise_error(rt, 5);
       },
       "wait:any_key"},
      {"at the key prompt after a break",
       [](Runtime& rt) {
         enter_graphics(rt);
         report_break(rt);
       },
       "wait:any_key"},
  };
  for (const Case& c : cases) {
    test_support::FakeMachine m;
    int quits = 0;
    m.host.on_wait_for_key = [&quits](platform::Machine&, platform::KeyWait) {
      if (quits++ > 0) ADD_FAILURE() << "waited again after the user left";
      throw platform::QuitRequest{};
    };
    EXPECT_EQ(start_program(m.rt, c.main_routine), 0) << c.name;
    std::vector<std::string> waits;
    int restores = 0;
    for (const std::string& call : m.host.calls) {
      if (call.rfind("wait:", 0) == 0) waits.push_back(call);
      if (call == "before_restore") ++restores;
    }
    EXPECT_EQ(waits, std::vector<std::string>{c.waited_at}) << c.name;
    EXPECT_EQ(restores, 1) << c.name;
    EXPECT_EQ(m.machine.display().mode.number, 0x03) << c.name << ": the display was put back";
    ASSERT_FALSE(m.trace.empty()) << c.name;
    EXPECT_EQ(m.trace.back(), "exit status=0") << c.name;
  }
}

}  // namespace
}  // namespace runtime
