// frontends/outputs/temporary_files_test.cpp
// Temporary names: unpredictable, within the folder's limit; and the removal by a signal's ending.
#include "frontends/outputs/temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <regex>

#include "frontends/outputs/scratch_dir_test.h"

namespace frontends::outputs {
namespace {

// A folder of the test's own, open as a descriptor.
struct OpenFolder {
  ScratchDir dir;
  int fd = ::open(dir.file("").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ~OpenFolder() { ::close(fd); }
};

TEST(TemporaryFiles, NamesAreFreshAndFitTheFolder) {
  OpenFolder folder;
  struct Row {
    std::string name;
    std::string kept;  // the part of the name the temporary one starts with
  };
  const Row rows[] = {{"shot.png", "shot.png"},
                      {std::string(NAME_MAX, 'x'), std::string(NAME_MAX - 12, 'x')},
                      {std::string(NAME_MAX - 12, 'y'), std::string(NAME_MAX - 12, 'y')}};
  for (const Row& r : rows) {
    const std::string first = temporary_name(folder.fd, r.name);
    const std::string second = temporary_name(folder.fd, r.name);
    EXPECT_TRUE(std::regex_match(first, std::regex(r.kept + "\\.tmp[0-9a-f]{8}"))) << first;
    EXPECT_NE(first, second) << "a name that others could make ahead";
  }
}

// An ending by signal removes the temporary files noted; after they are forgotten (renamed or
// removed) there is nothing left to remove.
TEST(TemporaryFiles, TheSignalEndingRemovesThoseNoted) {
  OpenFolder folder;
  const int noted = remember_temporary_file(folder.fd, "noted.tmp");
  const int forgotten = remember_temporary_file(folder.fd, "forgotten.tmp");
  ASSERT_GE(noted, 0);
  ASSERT_GE(forgotten, 0);
  for (const char* name : {"noted.tmp", "forgotten.tmp"}) write_text(folder.dir.file(name), "x");
  forget_temporary_file(forgotten);
  remove_temporary_files();
  EXPECT_EQ(std::set<std::string>{"forgotten.tmp"}, folder.dir.names());
  forget_temporary_file(noted);
}

}  // namespace
}  // namespace frontends::outputs
