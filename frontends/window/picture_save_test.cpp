// The save key's picture: the bytes --screenshot writes for the same display, the time's name,
// the next free name within one second, and a folder that cannot take it.
#include "frontends/window/picture_save.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontends/outputs/atomic_file.h"
#include "frontends/outputs/png_file.h"
#include "frontends/outputs/scratch_dir_test.h"
#include "platform/screen_image.h"

namespace frontends::window {
namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text screen with a letter on it, in colours of its own.
platform::Display lettered_display() {
  platform::Display d;
  d.dac[7] = {42, 42, 42};
  d.dac[1] = {0, 0, 42};
  d.cell(0, 0) = {'A', 0x17};
  return d;
}

class PictureSave : public ::testing::Test {
 protected:
  // Names from the time in UTC, whatever the machine's zone.
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    if (zone != nullptr) saved_zone_ = zone;
    had_zone_ = zone != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (had_zone_) {
      setenv("TZ", saved_zone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  std::string folder() const {
    return std::filesystem::path(dir_.file("x")).parent_path().string();
  }

  outputs::ScratchDir dir_;

 private:
  std::string saved_zone_;
  bool had_zone_ = false;
};

TEST_F(PictureSave, TheScreenshotsBytesUnderTheTimesName) {
  const platform::Display d = lettered_display();
  const std::time_t noon = 12 * 3600 + 34 * 60 + 56;
  const SavedPicture first = save_picture(d, folder(), noon);
  EXPECT_EQ("", first.error);
  EXPECT_EQ("rings-19700101-123456.png", first.name);
  const SavedPicture second = save_picture(d, folder(), noon);
  EXPECT_EQ("rings-19700101-123456-2.png", second.name);
  EXPECT_EQ("rings-19700101-123456-3.png", save_picture(d, folder(), noon).name);

  outputs::AtomicFile shot;
  std::string error;
  ASSERT_TRUE(shot.open(dir_.file("screenshot.png"), &error)) << error;
  ASSERT_TRUE(outputs::write_png(shot, platform::screen_image(d), &error)) << error;
  EXPECT_EQ(bytes_of(dir_.file("screenshot.png")), bytes_of(dir_.file(first.name)));
  EXPECT_EQ(bytes_of(dir_.file("screenshot.png")), bytes_of(dir_.file(second.name)));
}

TEST_F(PictureSave, AFolderThatCannotTakeItSaysWhyAndGetsNothing) {
  const SavedPicture saved = save_picture(lettered_display(), folder() + "/missing", 0);
  EXPECT_EQ("cannot write " + folder() +
                "/missing/rings-19700101-000000.png: " + "No such file or directory",
            saved.error);
  EXPECT_EQ(std::set<std::string>{}, dir_.names());
}

}  // namespace
}  // namespace frontends::window
