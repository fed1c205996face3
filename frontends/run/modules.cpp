// dlopen with the module's full path, so that no search path takes part; the libraries the
// module needs are found as the program's own are.
#include "frontends/run/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "frontends/keyboard/shown_text.h"

namespace frontends::run {

std::string modules_folder() {
  std::array<char, 4096> path{};
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
  std::string program(path.data(), static_cast<std::size_t>(n));
  program.erase(program.rfind('/') + 1);
  return program + RINGS_MODULES_FROM_PROGRAM "/";
}

void* module_entry(const std::string& folder, const std::string& file, const char* entry,
                   std::string* error) {
  if (folder.empty()) {
    *error = "cannot find the program's own folder (/proc/self/exe) to load " + file;
    return nullptr;
  }
  // Lazy binding: the module's libraries are bound as their functions are first called.
  void* module = ::dlopen((folder + file).c_str(), RTLD_LAZY | RTLD_LOCAL);
  void* function = module != nullptr ? ::dlsym(module, entry) : nullptr;
  if (function == nullptr) {
    const char* why = ::dlerror();
    *error = keyboard::escape_controls(why != nullptr ? why : folder + file + ": no " + entry);
  }
  return function;
}

}  // namespace frontends::run
