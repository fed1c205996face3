// frontends/outputs/trace_file_test.cpp
// The trace file: untouched until the run starts, locked against a second run, its first
// failure kept.
#include "frontends/outputs/trace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "frontends/outputs/scratch_dir_test.h"

namespace frontends::outputs {
namespace {

// A run that never starts (its screen could not be had) leaves the name as it was; one that
// starts empties the file and writes its lines.
TEST(TraceFile, TouchedOnlyOnceTheRunStarts) {
  ScratchDir dir;
  write_text(dir.file("keep.txt"), "earlier trace\n");
  std::filesystem::create_symlink("target.txt", dir.file("dangling.txt"));
  for (const char* name : {"keep.txt", "new.txt", "dangling.txt"}) {
    TraceFile trace;
    ASSERT_TRUE(trace.open(dir.file(name))) << trace.error();
  }
  EXPECT_EQ("earlier trace\n", read_text(dir.file("keep.txt")));
  EXPECT_EQ((std::set<std::string>{"keep.txt", "dangling.txt"}), dir.names());
  for (const char* name : {"keep.txt", "new.txt", "dangling.txt"}) {
    TraceFile trace;
    ASSERT_TRUE(trace.open(dir.file(name))) << trace.error();
    trace.start();
    trace.line("exit status=0");
  }
  for (const char* name : {"keep.txt", "new.txt", "target.txt"})
    EXPECT_EQ("exit status=0\n", read_text(dir.file(name))) << name;
}

// Two runs given one trace: the second is refused while the first one holds it.
TEST(TraceFile, ASecondRunFindsItInUse) {
  ScratchDir dir;
  auto first = std::make_unique<TraceFile>();
  ASSERT_TRUE(first->open(dir.file("t.txt")));
  first->start();
  first->line("key char=35 scan=06");
  TraceFile second;
  EXPECT_FALSE(second.open(dir.file("t.txt")));
  EXPECT_EQ("cannot write " + dir.file("t.txt") + ": in use by another run", second.error());
  EXPECT_EQ("key char=35 scan=06\n", read_text(dir.file("t.txt")));
  first.reset();
  TraceFile third;
  EXPECT_TRUE(third.open(dir.file("t.txt"))) << third.error();
}

TEST(TraceFile, FailuresAreKeptWithTheReason) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  TraceFile folder;
  EXPECT_FALSE(folder.open(dir.file("folder")));
  EXPECT_EQ("cannot write " + dir.file("folder") + ": Is a directory", folder.error());
  TraceFile missing;
  EXPECT_FALSE(missing.open(dir.file("no/t.txt")));
  EXPECT_EQ("cannot write " + dir.file("no/t.txt") + ": No such file or directory",
            missing.error());
  if (::mknod(dir.file("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "no mknod";
  TraceFile full;
  ASSERT_TRUE(full.open(dir.file("full")));
  full.start();
  EXPECT_EQ("", full.error());
  full.line("exit status=0");
  full.line("exit status=0");
  EXPECT_EQ("cannot write " + dir.file("full") + ": No space left on device", full.error());
}

}  // namespace
}  // namespace frontends::outputs
