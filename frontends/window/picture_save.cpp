// The first free name of the second, then the PNG through the named outputs' atomic file, so that
// a picture stands under its name only once whole.
#include "frontends/window/picture_save.h"

#include <sys/stat.h>

#include <array>

#include "frontends/outputs/atomic_file.h"
#include "frontends/outputs/png_file.h"
#include "platform/screen_image.h"

namespace frontends::window {
namespace {

std::string in_folder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

bool taken(const std::string& path) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0;  // a dangling link takes its name too
}

std::string free_name(const std::string& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "rings-%Y%m%d-%H%M%S", &local);
  std::string name = std::string(stamp.data()) + ".png";
  for (int n = 2; taken(in_folder(folder, name)); ++n)
    name = std::string(stamp.data()) + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace

SavedPicture save_picture(const platform::Display& display, const std::string& folder,
                          std::time_t now) {
  SavedPicture saved{free_name(folder, now), ""};
  outputs::AtomicFile file;
  if (file.open(in_folder(folder, saved.name), &saved.error))
    outputs::write_png(file, platform::screen_image(display), &saved.error);
  return saved;
}

}  // namespace frontends::window
