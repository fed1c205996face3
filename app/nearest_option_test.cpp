// Mistyped options and the names suggested for them.
#include "app/nearest_option.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(NearestOption, SuggestsTheCloseNameOnly) {
  const std::vector<std::string> names = {"--help", "--screen", "--speed",     "--clock",
                                          "--keys", "--trace",  "--text-mode", "--record"};
  struct Row {
    const char* typed;
    const char* suggested;  // nullptr: nothing close enough
  };
  const Row rows[] = {
      {"--spede", "--speed"},    // neighbours swapped
      {"--sped", "--speed"},     // one left out
      {"--speeed", "--speed"},   // one too many
      {"--speex", "--speed"},    // one replaced
      {"-speed", "--speed"},     // one dash
      {"--spede=5", "--speed"},  // the value is not part of the name
      {"--screem", "--screen"}, {"--textmode", "--text-mode"},
      {"--trase", "--trace"},   {"--keys", "--keys"},
      {"--kes", "--keys"},      {"--bogus", nullptr},
      {"--sp", nullptr},        {"--recording-file", nullptr},
      {"stray", nullptr},       {"", nullptr},
  };
  for (const Row& r : rows) {
    const std::optional<std::string> got = nearest_option(r.typed, names);
    if (r.suggested == nullptr) {
      EXPECT_FALSE(got) << r.typed << " -> " << got.value_or("");
    } else {
      EXPECT_EQ(r.suggested, got.value_or("nothing")) << r.typed;
    }
  }
}

TEST(NearestOption, TheFewestEditsWin) {
  EXPECT_EQ("--trace", nearest_option("--tracee", {"--trance", "--trace"}).value_or(""));
  EXPECT_EQ("--ab", nearest_option("--ac", {"--ab", "--ad"}).value_or("")) << "first of equals";
}

}  // namespace
}  // namespace app
