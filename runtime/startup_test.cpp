// The user leaving in the middle of a run: the host's QuitRequest ends the program through its
// normal ending, and no key prompt waits.
#include "runtime/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/key_lookahead.h"

namespace runtime {
namespace {

// A host whose user leaves at the first wait for a key.
class LeavingHost : public platform::Host {
 public:
  void pump_input(platform::Machine&) override {}
  void wait_for_key(platform::Machine&, platform::KeyWait why) override {
    waits.push_back(why);
    if (quits++ > 0) ADD_FAILURE() << "waited again after the user left";
    throw platform::QuitRequest{};
  }
  void present(platform::Machine&) override {}
  void before_restore(platform::Machine&) override { ++restores; }
  void figure_complete(platform::Machine&) override {}
  platform::TimeOfDay time_of_day() override { return {}; }
  void bell() override {}
  void pause() override {}

  std::vector<platform::KeyWait> waits;
  int quits = 0;
  int restores = 0;
};

class ConsoleHandles : public platform::StdHandles {
 public:
  bool is_console(int) const override { return true; }
  platform::ReadResult read_byte() override { return {}; }
  platform::IoStatus write(std::span<const std::uint8_t>) override {
    return platform::IoStatus::ok;
  }
};

// The drawing stage: the end of the run has to put the text mode back.
void enter_graphics(Runtime& rt) {
  rt.screen.screen_used = true;
  rt.machine.video().set_video_mode({platform::kGraphicsMode, 80, 30});
}

struct Case {
  const char* name;
  MainRoutine main_routine;
  platform::KeyWait waited_at;
};

TEST(StartProgram, UserLeavingEndsTheRunThroughTheExitList) {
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
    LeavingHost host;
    ConsoleHandles handles;
    platform::Machine machine(host, handles, {});
    std::vector<std::string> trace;
    machine.trace().attach([&trace](std::string_view line) { trace.emplace_back(line); });
    Runtime rt(machine);

    EXPECT_EQ(start_program(rt, c.main_routine), 0) << c.name;
    EXPECT_EQ(host.waits, std::vector<platform::KeyWait>{c.waited_at}) << c.name;
    EXPECT_EQ(host.restores, 1) << c.name;
    EXPECT_EQ(machine.display().mode.number, 0x03) << c.name << ": the display was put back";
    ASSERT_FALSE(trace.empty()) << c.name;
    EXPECT_EQ(trace.back(), "exit status=0") << c.name;
  }
}

}  // namespace
}  // namespace runtime
