// Edit distance between a typed option and the known names.
#include "app/nearest_option.h"

#include <algorithm>
#include <cstddef>

namespace app {
namespace {

// Insertions, deletions, replacements and swaps of neighbours that turn `a` into `b`.
std::size_t edits(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearest_option(std::string_view typed,
                                          const std::vector<std::string>& names) {
  typed = typed.substr(0, typed.find('='));
  std::optional<std::string> best;
  std::size_t best_edits = 0;
  for (const std::string& name : names) {
    const std::size_t n = edits(typed, name);
    const std::size_t allowed = std::max<std::size_t>(1, name.size() / 3);
    if (n <= allowed && (!best || n < best_edits)) {
      best = name;
      best_edits = n;
    }
  }
  return best;
}

}  // namespace app
