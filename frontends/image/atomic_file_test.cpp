// frontends/image/atomic_file_test.cpp
// Replace-on-commit and clean-up of AtomicFile.
#include "frontends/image/atomic_file.h"

#include <gtest/gtest.h>

#include "frontends/image/scratch_dir_test.h"

namespace frontends::image {
namespace {

using Names = std::set<std::string>;

TEST(AtomicFile, CommitReplacesTheFileWhole) {
  ScratchDir dir;
  write_text(dir.file("out"), "old");
  AtomicFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir.file("out"), &error)) << error;
  std::fputs("new contents", file.stream());
  EXPECT_EQ("old", read_text(dir.file("out")));  // nothing visible before the commit
  ASSERT_TRUE(file.commit(&error)) << error;
  EXPECT_EQ("new contents", read_text(dir.file("out")));
  EXPECT_EQ(Names{"out"}, dir.names());
}

TEST(AtomicFile, UncommittedWriteLeavesNoTrace) {
  ScratchDir dir;
  write_text(dir.file("out"), "old");
  {
    AtomicFile file;
    std::string error;
    ASSERT_TRUE(file.open(dir.file("out"), &error)) << error;
    std::fputs("half", file.stream());
  }
  EXPECT_EQ("old", read_text(dir.file("out")));
  EXPECT_EQ(Names{"out"}, dir.names());
}

TEST(AtomicFile, FailuresNameThePathAndTheReason) {
  ScratchDir dir;
  std::string error;
  AtomicFile missing_folder;
  EXPECT_FALSE(missing_folder.open(dir.file("no/such/out"), &error));
  EXPECT_EQ("cannot write " + dir.file("no/such/out") + ": No such file or directory", error);

  std::filesystem::create_directory(dir.file("folder"));
  AtomicFile onto_folder;
  ASSERT_TRUE(onto_folder.open(dir.file("folder"), &error)) << error;
  EXPECT_FALSE(onto_folder.commit(&error));
  EXPECT_EQ("cannot write " + dir.file("folder") + ": Is a directory", error);
  EXPECT_EQ(Names{"folder"}, dir.names());
}

}  // namespace
}  // namespace frontends::image
