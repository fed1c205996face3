// frontends/outputs/scratch_dir_test.h
// For tests: an empty folder of the test's own, removed with everything in it afterwards.
#ifndef FRONTENDS_OUTPUTS_SCRATCH_DIR_TEST_H_
#define FRONTENDS_OUTPUTS_SCRATCH_DIR_TEST_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace frontends::outputs {

// The folder's path comes from the suite and name of the running test, so a ScratchDir has to be
// made inside a test, and two in one test would share a folder. The constructor empties and
// creates it, and the destructor deletes it. Copying is barred because the end of a copy would
// delete the folder under the original.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(::testing::TempDir()) /
            (std::string(test->test_suite_name()) + "." + test->name());
    // Clears what a run that died before its destructor left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() { std::filesystem::remove_all(path_); }

  std::string file(const std::string& name) const { return (path_ / name).string(); }

  std::set<std::string> names() const { return names_in(path_.string()); }

  static std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      result.insert(entry.path().filename().string());
    }
    return result;
  }

 private:
  std::filesystem::path path_;
};

inline void write_text(const std::string& path, const std::string& text) {
  // The unnamed stream closes at the end of this statement, so the text can be read back on
  // return.
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives "", just as an empty one does.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_SCRATCH_DIR_TEST_H_
