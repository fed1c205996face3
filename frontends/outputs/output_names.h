// frontends/outputs/output_names.h
// What a named output's name stands for: the name its symbolic links lead to, and the file it is,
// so that two outputs naming one file (by the same name or another: a link, a hard link,
// /dev/stdout) are refused before anything is written.
#ifndef FRONTENDS_OUTPUTS_OUTPUT_NAMES_H_
#define FRONTENDS_OUTPUTS_OUTPUT_NAMES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace frontends::outputs {

// The name the chain of symbolic links starting at `path` ends on (`path` itself when it is no
// link, and a missing name when the last link dangles). False with errno set when the chain is
// too long or cannot be read.
bool follow_links(const std::string& path, std::string* target);

// `path` cut before its last name: "a/b/" and "c" for "a/b/c"; "" for a name with no folder.
std::string folder_of(const std::string& path);
std::string name_of(const std::string& path);

// Outputs that are one file: `first` and `second` index the paths given; `second` is nothing
// when `first` is the process's standard input (`standard` 0) or output (1).
struct OutputClash {
  std::size_t first = 0;
  std::optional<std::size_t> second;
  int standard = -1;
};
// The first clash among `paths` (empty ones are left out): two that are one file, or one that
// is the file, pipe or terminal of standard input or output. Nothing when there is none; a name
// that cannot be looked at is left to fail when it is opened.
std::optional<OutputClash> find_output_clash(const std::vector<std::string>& paths);

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_OUTPUT_NAMES_H_
