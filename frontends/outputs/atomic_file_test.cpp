// frontends/outputs/atomic_file_test.cpp
// Replace-on-commit, clean-up, and what each kind of name is written as.
#include "frontends/outputs/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <thread>

#include "frontends/outputs/scratch_dir_test.h"
#include "frontends/outputs/temporary_files.h"

namespace frontends::outputs {
namespace {

using Names = std::set<std::string>;

// Writes `text` to `path` through an AtomicFile; the error, or "" when it worked.
std::string write_through(const std::string& path, const std::string& text) {
  AtomicFile file;
  std::string error;
  if (!file.open(path, &error)) return error;
  std::fputs(text.c_str(), file.stream());
  if (!file.commit(&error)) return error;
  return "";
}

bool is_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_char_device(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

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

// Symbolic links are followed: the file they lead to is replaced (or created), the links stay.
TEST(AtomicFile, LinksStayLinksAndTheirTargetIsReplaced) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  write_text(dir.file("sub/real"), "old");
  std::filesystem::create_symlink("sub/real", dir.file("link"));         // relative, into a folder
  std::filesystem::create_symlink(dir.file("link"), dir.file("chain"));  // absolute, to a link
  std::filesystem::create_symlink("sub/none", dir.file("dangling"));
  struct Row {
    const char* name;
    const char* lands_in;
  };
  const Row rows[] = {{"link", "sub/real"}, {"chain", "sub/real"}, {"dangling", "sub/none"}};
  for (const Row& r : rows) {
    const std::string text = std::string("through ") + r.name;
    EXPECT_EQ("", write_through(dir.file(r.name), text)) << r.name;
    EXPECT_TRUE(is_link(dir.file(r.name))) << r.name;
    EXPECT_EQ(text, read_text(dir.file(r.lands_in))) << r.name;
  }
  EXPECT_EQ((Names{"link", "chain", "dangling", "sub"}), dir.names());
  EXPECT_EQ((Names{"real", "none"}), ScratchDir::names_in(dir.file("sub")));
}

// What is not a regular file is written into, never renamed over.
TEST(AtomicFile, DevicesAndFifosAreWrittenIntoDirectly) {
  ScratchDir dir;
  ASSERT_EQ(0, ::mkfifo(dir.file("fifo").c_str(), 0600));
  std::string read_back;
  std::thread reader([&] { read_back = read_text(dir.file("fifo")); });
  EXPECT_EQ("", write_through(dir.file("fifo"), "down the pipe"));
  reader.join();
  EXPECT_EQ("down the pipe", read_back);

  // Copies of /dev/null and /dev/full (the real ones must never be a test's target).
  if (::mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(dir.file("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "device nodes cannot be made here";
  }
  EXPECT_EQ("", write_through(dir.file("null"), "gone"));
  EXPECT_EQ("cannot write " + dir.file("full") + ": No space left on device",
            write_through(dir.file("full"), "too much"));
  std::filesystem::create_symlink("full", dir.file("to_full"));
  EXPECT_EQ("cannot write " + dir.file("to_full") + ": No space left on device",
            write_through(dir.file("to_full"), "too much"));
  for (const char* name : {"null", "full"}) EXPECT_TRUE(is_char_device(dir.file(name))) << name;
  EXPECT_EQ((Names{"fifo", "null", "full", "to_full"}), dir.names());
}

TEST(AtomicFile, FailuresNameThePathAndTheReason) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  write_text(dir.file("file"), "x");
  std::filesystem::create_symlink("self", dir.file("self"));
  struct Row {
    const char* name;
    const char* reason;
  };
  const Row rows[] = {{"no/such/out", "No such file or directory"},
                      {"folder", "Is a directory"},
                      {"file/out", "Not a directory"},
                      {"self", "Too many levels of symbolic links"}};
  for (const Row& r : rows) {
    AtomicFile file;
    std::string error;
    EXPECT_FALSE(file.open(dir.file(r.name), &error)) << r.name;
    EXPECT_EQ("cannot write " + dir.file(r.name) + ": " + r.reason, error) << r.name;
  }
  EXPECT_EQ((Names{"folder", "file", "self"}), dir.names());
  EXPECT_TRUE(ScratchDir::names_in(dir.file("folder")).empty());
}

// An ending by signal removes the temporary file of a write in progress; after a commit or a
// discard there is nothing left to remove.
TEST(AtomicFile, TemporaryFilesAreRemovedByTheSignalEnding) {
  ScratchDir dir;
  write_text(dir.file("kept"), "old");
  AtomicFile committed;
  std::string error;
  ASSERT_TRUE(committed.open(dir.file("committed"), &error)) << error;
  ASSERT_TRUE(committed.commit(&error)) << error;
  {
    AtomicFile abandoned;
    ASSERT_TRUE(abandoned.open(dir.file("abandoned"), &error)) << error;
  }
  AtomicFile in_progress;
  ASSERT_TRUE(in_progress.open(dir.file("kept"), &error)) << error;
  std::fputs("half", in_progress.stream());
  EXPECT_EQ(3u, dir.names().size());  // kept, committed, and the temporary file
  remove_temporary_files();
  EXPECT_EQ((Names{"kept", "committed"}), dir.names());
  EXPECT_EQ("old", read_text(dir.file("kept")));
}

}  // namespace
}  // namespace frontends::outputs
