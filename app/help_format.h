// The layout of `rings --help`: every line within 80 columns, descriptions wrapped beside the
// options, the closing paragraphs wrapped too.
#ifndef APP_HELP_FORMAT_H_
#define APP_HELP_FORMAT_H_

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::size_t kHelpColumns = 80;

// `text` broken at blanks into lines of at most `width` characters (a longer word stands alone),
// joined by LF; the LFs of `text` are kept as paragraph ends.
std::string wrap(std::string_view text, std::size_t width);

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;
  std::string make_option_desc(const CLI::Option* opt) const override;
};

}  // namespace app

#endif  // APP_HELP_FORMAT_H_
