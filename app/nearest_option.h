// The option a mistyped one most likely meant, for the "did you mean" of a bad command line.
#ifndef APP_NEAREST_OPTION_H_
#define APP_NEAREST_OPTION_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The name in `names` closest to `typed` (its "=value" part left out) by edits of one character
// (insert, delete, replace, or swap two neighbours), when it is close enough to be a typing slip:
// at most one edit in three characters of the name, and at least one. The first of equals wins.
std::optional<std::string> nearest_option(std::string_view typed,
                                          const std::vector<std::string>& names);

}  // namespace app

#endif  // APP_NEAREST_OPTION_H_
