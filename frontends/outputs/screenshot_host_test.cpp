// The screenshot around a screen that knows nothing of it: every call reaches the screen, the
// picture is of the display just before it is put back (or as the run left it), it is written
// once, and a file that cannot be written is reported.
#include "frontends/outputs/screenshot_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/outputs/png_file.h"
#include "frontends/outputs/scratch_dir_test.h"
#include "platform/machine.h"
#include "platform/screen_image.h"
#include "test_support/fake_handles.h"
#include "test_support/fake_host.h"

namespace frontends::outputs {
namespace {

using outputs::read_text;
using outputs::ScratchDir;

// The fake screen, logging pump_input, before_read and finish too, and noting whether the picture
// was on disk when the end reached it.
class Screen : public test_support::FakeHost {
 public:
  explicit Screen(std::string picture) : picture_(std::move(picture)) {}
  std::vector<bool> picture_seen;  // at each before_restore and finish, in order

  void pump_input(platform::Machine&) override { calls.emplace_back("pump"); }
  void before_read(platform::Machine&) override { calls.emplace_back("before_read"); }
  void before_restore(platform::Machine& m) override {
    picture_seen.push_back(std::filesystem::exists(picture_));
    FakeHost::before_restore(m);
  }
  void finish(platform::Machine&) override {
    calls.emplace_back("finish");
    picture_seen.push_back(std::filesystem::exists(picture_));
  }

 private:
  std::string picture_;
};

// `path` opened for a picture, as before a run; nothing when it is "".
AtomicFile* opened(AtomicFile& file, const std::string& path) {
  std::string error;
  if (path.empty()) return nullptr;
  EXPECT_TRUE(file.open(path, &error)) << error;
  return &file;
}

// A machine on the wrapped screen, in mode 12h with a glyph drawn.
struct WrappedRun {
  explicit WrappedRun(const std::string& path) : screen(path), host(screen, opened(file, path)) {
    machine.video().set_video_mode(platform::VideoMode{0x12, 80, 30});
    machine.video().write_char_attr('A', 14, 3);
  }
  // The display as it is now, as the PNG the screenshot should hold.
  std::string expected_png(const ScratchDir& dir) const {
    AtomicFile expected;
    EXPECT_TRUE(outputs::write_png(*opened(expected, dir.file("expected.png")),
                                   platform::screen_image(machine.display()), nullptr));
    return read_text(dir.file("expected.png"));
  }
  // What the end of the run does to the display after the last picture was asked for.
  void put_back() { machine.video().set_video_mode(platform::VideoMode{0x03, 80, 25}); }

  Screen screen;
  AtomicFile file;
  ScreenshotHost host;
  test_support::FakeHandles handles;
  platform::Machine machine{host, handles, {}};
};

TEST(ScreenshotHost, PassesEveryCallToTheScreen) {
  using platform::Host;
  using platform::KeyWait;
  using platform::Machine;
  struct Row {
    const char* logged;
    std::function<void(Host&, Machine&)> call;
  };
  const Row rows[] = {
      {"pump", [](Host& h, Machine& m) { h.pump_input(m); }},
      {"before_read", [](Host& h, Machine& m) { h.before_read(m); }},
      {"wait:entry", [](Host& h, Machine& m) { h.wait_for_key(m, KeyWait::entry); }},
      {"wait:any_key", [](Host& h, Machine& m) { h.wait_for_key(m, KeyWait::any_key); }},
      {"present", [](Host& h, Machine& m) { h.present(m); }},
      {"before_restore", [](Host& h, Machine& m) { h.before_restore(m); }},
      {"figure_complete", [](Host& h, Machine& m) { h.figure_complete(m); }},
      {"time", [](Host& h, Machine&) { h.time_of_day(); }},
      {"bell", [](Host& h, Machine&) { h.bell(); }},
      {"pause", [](Host& h, Machine&) { h.pause(); }},
      {"finish", [](Host& h, Machine& m) { h.finish(m); }},
  };
  for (const Row& r : rows) {
    WrappedRun run("");
    run.screen.give_key({'k', 0x25});
    run.screen.any_key_answer = platform::Keystroke{13, 0x1C};
    r.call(run.host, run.machine);
    EXPECT_EQ(run.screen.calls, std::vector<std::string>{r.logged}) << r.logged;
  }
}

TEST(ScreenshotHost, TheScreensAnswersReachTheProgram) {
  WrappedRun run("");
  run.screen.time = platform::TimeOfDay{13, 14, 15, 16};
  const platform::TimeOfDay t = run.host.time_of_day();
  EXPECT_EQ((std::vector<int>{t.hours, t.minutes, t.seconds, t.hundredths}),
            (std::vector<int>{13, 14, 15, 16}));
  run.screen.give_key({'k', 0x25});
  run.host.wait_for_key(run.machine, platform::KeyWait::entry);
  EXPECT_EQ(run.machine.keyboard().check_key(platform::KeyService::enhanced),
            (platform::Keystroke{'k', 0x25}));
  EXPECT_THROW(run.host.wait_for_key(run.machine, platform::KeyWait::entry), platform::HostStop)
      << "the screen's stop ends the run";
}

TEST(ScreenshotHost, SavesTheDisplayOnceWhenTheRunEnds) {
  struct Row {
    const char* name;
    bool put_back;                   // the run reached the end that puts the display back
    std::vector<bool> picture_seen;  // by the screen, at each end call
  };
  const Row rows[] = {
      // Taken before the screen's own end, so nothing the screen does there is in it.
      {"the display put back", true, {true, true, true}},
      // Taken once the screen has shown the display one last time.
      {"stopped before the display was put back", false, {false, true}},
  };
  for (const Row& r : rows) {
    ScratchDir dir;
    WrappedRun run(dir.file("shot.png"));
    const std::string expected = run.expected_png(dir);
    if (r.put_back) {
      run.host.before_restore(run.machine);
      run.put_back();
    }
    run.host.finish(run.machine);
    run.put_back();
    run.host.finish(run.machine);  // once only: a second end changes nothing
    EXPECT_TRUE(read_text(dir.file("shot.png")) == expected) << r.name << ": another picture";
    EXPECT_EQ(run.host.error(), "") << r.name;
    EXPECT_EQ(run.screen.picture_seen, r.picture_seen) << r.name;
  }
}

TEST(ScreenshotHost, WithoutAPathNothingIsWritten) {
  WrappedRun run("");
  run.host.before_restore(run.machine);
  run.host.finish(run.machine);
  EXPECT_EQ(run.host.error(), "") << "no file was tried";
}

// A file that fails when the picture is written (a copy of /dev/full); one that cannot even be
// opened is refused before the run (atomic_file_test.cpp).
TEST(ScreenshotHost, AFileThatCannotBeWrittenIsReported) {
  ScratchDir dir;
  const std::string path = dir.file("full");
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "no mknod";
  WrappedRun run(path);
  run.host.before_restore(run.machine);
  run.host.finish(run.machine);
  EXPECT_EQ(run.host.error(), "rings: cannot write " + path + ": No space left on device");
  EXPECT_EQ(run.screen.calls, (std::vector<std::string>{"before_restore", "finish"}))
      << "the screen still ends its run";
}

}  // namespace
}  // namespace frontends::outputs
