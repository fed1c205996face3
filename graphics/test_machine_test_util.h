// A virtual PC for graphics tests: a host and standard handles that do nothing, a runtime with
// its adapter examined, and mode 12 entered on request.
#ifndef GRAPHICS_TEST_MACHINE_TEST_UTIL_H_
#define GRAPHICS_TEST_MACHINE_TEST_UTIL_H_

#include <cstdint>
#include <span>

#include "graphics/screen_mode.h"
#include "platform/machine.h"
#include "runtime/adapter.h"
#include "runtime/runtime.h"

namespace graphics {

class IdleHost : public platform::Host {
 public:
  void pump_input(platform::Machine&) override {}
  void wait_for_key(platform::Machine&, platform::KeyWait) override {}
  void present(platform::Machine&) override {}
  void before_restore(platform::Machine&) override {}
  void figure_complete(platform::Machine&) override {}
  platform::TimeOfDay time_of_day() override { return {}; }
  void bell() override {}
  void pause() override {}
};

class NoHandles : public platform::StdHandles {
 public:
  bool is_console(int) const override { return true; }
  platform::ReadResult read_byte() override { return {}; }
  platform::IoStatus write(std::span<const std::uint8_t>) override {
    return platform::IoStatus::ok;
  }
};

// One machine with its runtime; `graphics` enters mode 12 at once.
struct TestMachine {
  explicit TestMachine(platform::MachineConfig config = {}, bool graphics = true)
      : machine(host, handles, config), rt(machine) {
    rt.screen.cols = config.text_cols;
    rt.screen.rows = config.text_rows;
    rt.startup.adapter.equipment_seen = machine.bios().equipment;
    runtime::examine_adapter(rt);
    if (graphics) set_screen_mode(rt, 12);
  }
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  platform::Display& display() { return machine.video().display(); }

  IdleHost host;
  NoHandles handles;
  platform::Machine machine;
  runtime::Runtime rt;
};

}  // namespace graphics

#endif  // GRAPHICS_TEST_MACHINE_TEST_UTIL_H_
