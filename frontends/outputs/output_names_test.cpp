// frontends/outputs/output_names_test.cpp
// Outputs that are one file, by any name, and outputs that are standard input or output.
#include "frontends/outputs/output_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "frontends/outputs/scratch_dir_test.h"

namespace frontends::outputs {
namespace {

// Runs find_output_clash() on real files in a scratch folder, first with pairs of names for one
// file, then with descriptors 0 and 1 redirected to files. The expected indexes count empty names
// too, since those are skipped but keep their place.
TEST(OutputNames, OneFileByAnyName) {
  ScratchDir dir;
  write_text(dir.file("a.gif"), "x");
  ASSERT_EQ(0, ::link(dir.file("a.gif").c_str(), dir.file("hard.gif").c_str()));
  // The link texts are relative, so follow_links() has to join them to the link's own folder;
  // dangling.gif then ends on the missing new.gif.
  std::filesystem::create_symlink("a.gif", dir.file("soft.gif"));
  std::filesystem::create_symlink("new.gif", dir.file("dangling.gif"));
  std::filesystem::create_directory(dir.file("sub"));
  struct Row {
    std::vector<std::string> names;
    std::optional<std::pair<std::size_t, std::size_t>> clash;
  };
  // Missing names compare by folder inode and last name: "sub/../new.gif" matches "new.gif", while
  // "sub/new.gif" has another folder. "no/such/x" has no folder to look at, so it gets no id and
  // even its duplicate is no clash.
  const Row rows[] = {
      {{"a.gif", "b.gif", "c.gif"}, std::nullopt},
      {{"a.gif", "a.gif", ""}, std::make_pair(0u, 1u)},
      {{"", "a.gif", "hard.gif"}, std::make_pair(1u, 2u)},
      {{"soft.gif", "x.png", "a.gif"}, std::make_pair(0u, 2u)},
      {{"new.gif", "dangling.gif", ""}, std::make_pair(0u, 1u)},
      {{"sub/../new.gif", "", "new.gif"}, std::make_pair(0u, 2u)},
      {{"sub/new.gif", "new.gif", ""}, std::nullopt},
      {{"no/such/x", "no/such/x", ""}, std::nullopt},  // left to fail when opened
  };
  for (const Row& r : rows) {
    std::vector<std::string> paths;
    for (const std::string& name : r.names) paths.push_back(name.empty() ? "" : dir.file(name));
    const std::optional<OutputClash> clash = find_output_clash(paths);
    ASSERT_EQ(clash.has_value(), r.clash.has_value()) << r.names[0] << " " << r.names[1];
    if (!clash) continue;
    EXPECT_EQ(clash->first, r.clash->first) << r.names[0];
    EXPECT_EQ(clash->second, r.clash->second) << r.names[0];
  }
}

// Standard input and output as a file the test redirects them to, then as /dev/stdin and
// /dev/stdout: either name is the same file.
TEST(OutputNames, StandardInputAndOutput) {
  ScratchDir dir;
  write_text(dir.file("in.txt"), "5\r");
  // Kept so that the test's real input and output can be put back.
  const int saved_in = ::dup(0);
  const int saved_out = ::dup(1);
  const int in = ::open(dir.file("in.txt").c_str(), O_RDONLY);
  const int out = ::open(dir.file("out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
  ::dup2(in, 0);
  ::dup2(out, 1);
  struct Row {
    std::string name;
    int standard;
  };
  const Row rows[] = {{dir.file("in.txt"), 0},
                      {"/dev/stdin", 0},
                      {dir.file("out.txt"), 1},
                      {"/dev/fd/1", 1},
                      {dir.file("other.txt"), -1}};
  std::vector<std::optional<OutputClash>> clashes;
  // Asked while the redirection stands, because descriptors 0 and 1 are looked up during the call.
  // The results are checked only after it is undone, or gtest's failure messages would land in
  // out.txt.
  for (const Row& r : rows) clashes.push_back(find_output_clash({"", r.name}));
  ::dup2(saved_in, 0);
  ::dup2(saved_out, 1);
  for (int fd : {saved_in, saved_out, in, out}) ::close(fd);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    ASSERT_EQ(clashes[i].has_value(), r.standard >= 0) << r.name;
    if (!clashes[i]) continue;
    // The empty name ahead holds index 0.
    EXPECT_EQ(clashes[i]->first, 1u) << r.name;
    EXPECT_FALSE(clashes[i]->second) << r.name;
    EXPECT_EQ(clashes[i]->standard, r.standard) << r.name;
  }
}

}  // namespace
}  // namespace frontends::outputs
