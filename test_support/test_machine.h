// A virtual PC for graphics tests: the shared fake PC with its adapter examined, and mode 12
// entered on request.
#ifndef TEST_SUPPORT_TEST_MACHINE_H_
#define TEST_SUPPORT_TEST_MACHINE_H_

#include "graphics/screen_mode.h"
#include "platform/machine.h"
#include "runtime/adapter.h"
#include "runtime/runtime.h"
#include "test_support/fake_machine.h"

namespace test_support {

// One machine with its runtime; `graphics` enters mode 12 at once.
struct TestMachine : test_support::FakeMachine {
  explicit TestMachine(const platform::MachineConfig& config = {}, bool graphics = true)
      : FakeMachine(config) {
    rt.screen.cols = config.text_cols;
    rt.screen.rows = config.text_rows;
    rt.startup.adapter.equipment_seen = machine.bios().equipment;
    runtime::examine_adapter(rt);
    if (graphics) graphics::set_screen_mode(rt, 12);
  }

  platform::Display& display() { return machine.video().display(); }
};

}  // namespace test_support

#endif  // TEST_SUPPORT_TEST_MACHINE_H_
