// The modules' folder follows from the program's own place, and a module that cannot be loaded
// is one line that names it.
#include "frontends/run/modules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace frontends::run {
namespace {

// The expected path is built as text, and the .. stays in it, so a modules_folder() that
// normalised its result would fail here.
TEST(Modules, FolderIsLibRingsBesideTheProgramsFolder) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(program.substr(0, program.rfind('/') + 1) + "../lib/rings/", modules_folder());
}

TEST(Modules, WhatCannotBeLoadedIsNamedInOneLine) {
  std::string folder = (std::filesystem::temp_directory_path() / "rings_modules_XXXXXX").string();
  // mkdtemp writes over the Xs in place and needs them at the end of the name, so the slash that
  // module_entry() relies on is added afterwards.
  ASSERT_NE(nullptr, ::mkdtemp(folder.data()));
  folder += '/';
  std::FILE* text = std::fopen((folder + "text.so").c_str(), "w");
  ASSERT_NE(nullptr, text);
  std::fputs("not a shared object\n", text);
  std::fclose(text);
  struct Row {
    std::string folder, file, named;
  };
  // None of the rows gets as far as looking up the entry: the first two fail in dlopen, for no
  // file and for a file of plain text, and the empty folder returns before dlopen is tried.
  const Row rows[] = {{folder, "missing.so", folder + "missing.so"},
                      {folder, "text.so", folder + "text.so"},
                      {"", "window.so", "window.so"}};
  for (const Row& r : rows) {
    std::string error;
    EXPECT_EQ(nullptr, module_entry(r.folder, r.file, "rings_entry", &error)) << r.file;
    EXPECT_NE(std::string::npos, error.find(r.named)) << error;
    EXPECT_EQ(std::string::npos, error.find('\n')) << error;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace frontends::run
