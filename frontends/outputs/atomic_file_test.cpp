// frontends/outputs/atomic_file_test.cpp
// Replace-on-commit, clean-up, what each kind of name is written as, the replaced file's mode
// kept, long names, and the refusals.
#include "frontends/outputs/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <thread>

#include "frontends/outputs/scratch_dir_test.h"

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

// A write in progress has no name at all: nothing is seen beside the file, and an ending of any
// kind, SIGKILL too, leaves nothing behind.
TEST(AtomicFile, AWriteInProgressIsUnseen) {
  ScratchDir dir;
  write_text(dir.file("kept"), "old");
  AtomicFile in_progress;
  std::string error;
  ASSERT_TRUE(in_progress.open(dir.file("kept"), &error)) << error;
  ASSERT_TRUE(in_progress.is_open());
  std::fputs("half", in_progress.stream());
  std::fflush(in_progress.stream());
  EXPECT_EQ(Names{"kept"}, dir.names());
  EXPECT_EQ("old", read_text(dir.file("kept")));
}

// The file replaced gives the new one its permissions and its owner (root may give a file to
// anyone; others keep what they may); a new file gets the umask's.
TEST(AtomicFile, TheReplacedFilesModeAndOwnerAreKept) {
  ScratchDir dir;
  struct Row {
    const char* name;
    mode_t mode;
  };
  const Row rows[] = {{"private", 0600}, {"read-only", 0444}, {"group", 0640}, {"setgid", 02755}};
  const uid_t owner = ::geteuid() == 0 ? 1234 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 5678 : ::getegid();
  for (const Row& r : rows) {
    write_text(dir.file(r.name), "old");
    ASSERT_EQ(0, ::chown(dir.file(r.name).c_str(), owner, group)) << r.name;
    ASSERT_EQ(0, ::chmod(dir.file(r.name).c_str(), r.mode)) << r.name;
    EXPECT_EQ("", write_through(dir.file(r.name), "new")) << r.name;
    struct stat st {};
    ASSERT_EQ(0, ::stat(dir.file(r.name).c_str(), &st)) << r.name;
    EXPECT_EQ(r.mode, st.st_mode & 07777) << r.name;
    EXPECT_EQ(owner, st.st_uid) << r.name;
    EXPECT_EQ(group, st.st_gid) << r.name;
    EXPECT_EQ("new", read_text(dir.file(r.name))) << r.name;
  }
  const mode_t umask_was = ::umask(027);
  EXPECT_EQ("", write_through(dir.file("new"), "new"));
  ::umask(umask_was);
  struct stat st {};
  ASSERT_EQ(0, ::stat(dir.file("new").c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
}

// Every legal name works: one as long as a folder allows, in a path as long as the system
// allows; the temporary name is cut to fit, never the file's.
TEST(AtomicFile, NamesAsLongAsTheSystemAllows) {
  ScratchDir dir;
  const std::string longest_name(NAME_MAX, 'n');
  EXPECT_EQ("", write_through(dir.file(longest_name), "long name"));
  EXPECT_EQ("long name", read_text(dir.file(longest_name)));
  std::string folder = dir.file("");
  while (PATH_MAX - 1 - static_cast<long>(folder.size()) > NAME_MAX) {
    const long room = PATH_MAX - 1 - static_cast<long>(folder.size()) - NAME_MAX - 1;
    folder += std::string(static_cast<std::size_t>(std::clamp(room, 1L, 200L)), 'f') + "/";
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
  }
  const std::string longest_path = folder + longest_name.substr(0, PATH_MAX - 1 - folder.size());
  ASSERT_EQ(PATH_MAX - 1, static_cast<int>(longest_path.size()));
  EXPECT_EQ("", write_through(longest_path, "long path"));
  EXPECT_EQ("long path", read_text(longest_path));
}

// A terminal is no place for a picture's bytes (they would be taken as commands): refused, by
// its own name or through a link.
TEST(AtomicFile, ATerminalIsRefused) {
  ScratchDir dir;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(0, ::grantpt(master));
  ASSERT_EQ(0, ::unlockpt(master));
  const std::string terminal = ::ptsname(master);
  std::filesystem::create_symlink(terminal, dir.file("t.gif"));
  for (const std::string& name : {terminal, dir.file("t.gif")}) {
    AtomicFile file;
    std::string error;
    EXPECT_FALSE(file.open(name, &error)) << name;
    EXPECT_EQ("cannot write " + name + ": it is a terminal", error);
  }
  ::close(master);
}

}  // namespace
}  // namespace frontends::outputs
