// Wrapping the help text to the terminal's classic width.
#include "app/help_format.h"

namespace app {
namespace {

// One paragraph (no LF) broken into lines.
void wrap_paragraph(std::string_view text, std::size_t width, std::string& out) {
  std::size_t line = 0;  // characters on the current line
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    if (word.empty()) continue;
    if (line > 0 && line + 1 + word.size() > width) {
      out += '\n';
      line = 0;
    }
    if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += word.size();
  }
}

}  // namespace

std::string wrap(std::string_view text, std::size_t width) {
  std::string out;
  while (true) {
    const std::size_t lf = text.find('\n');
    wrap_paragraph(text.substr(0, lf), width, out);
    if (lf == std::string_view::npos) return out;
    out += '\n';
    text.remove_prefix(lf + 1);
  }
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  return wrap(app->get_description(), kHelpColumns) + "\n";
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  return wrap(app->get_footer(), kHelpColumns) + "\n";
}

std::string HelpFormatter::make_option_desc(const CLI::Option* opt) const {
  return wrap(opt->get_description(), kHelpColumns - get_column_width());
}

}  // namespace app
