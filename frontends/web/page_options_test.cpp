// The page's address as options: values, defaults, the last of a repeated name, and errors.
#include "frontends/web/page_options.h"

#include <gtest/gtest.h>

#include "app/option_values.h"

namespace frontends {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

TEST(PageOptionsTest, AnEmptyAddressIsTheWatchedPaceOnAVgaIn80x25) {
  const PageOptions o = page_options({{"clock", ""}, {"speed", ""}, {"text-mode", ""}});
  EXPECT_EQ(o.screen.pixels_per_second, std::optional<long>(kWatchedPixelsPerSecond));
  EXPECT_FALSE(o.screen.clock.has_value());
  EXPECT_TRUE(o.screen.keys.items.empty());
  EXPECT_EQ(o.machine.adapter, platform::Adapter::vga);
  EXPECT_EQ(o.machine.text_cols, 80);
  EXPECT_EQ(o.machine.text_rows, 25);
}

TEST(PageOptionsTest, ParametersSetTheirOptions) {
  const PageOptions o = page_options({{"clock", "23:59:59.50+7"},
                                      {"speed", "1000"},
                                      {"keys", "5{Enter}{wait 2}x"},
                                      {"adapter", "ega"},
                                      {"text-mode", "40x50"},
                                      {"speed", "max"}});
  ASSERT_TRUE(o.screen.clock.has_value());
  EXPECT_EQ(o.screen.clock->start, 8'639'950);
  EXPECT_EQ(o.screen.clock->step, 7);
  EXPECT_FALSE(o.screen.pixels_per_second.has_value());  // the later max wins
  ASSERT_EQ(o.screen.keys.items.size(), 4U);
  EXPECT_EQ(o.screen.keys.items[2].wait_figures, 2);
  EXPECT_EQ(o.machine.adapter, platform::Adapter::ega);
  EXPECT_EQ(o.machine.text_cols, 40);
  EXPECT_EQ(o.machine.text_rows, 50);
}

TEST(PageOptionsTest, BadParametersGiveTheCommandLinesErrors) {
  const struct {
    Parameters parameters;
    const char* error;
  } cases[] = {
      {{{"speed", "0"}}, "bad speed (PIXELS_PER_SECOND or max) \"0\""},
      {{{"adapter", ""}}, "--adapter:  not in {vga,ega,mono}"},
      {{{"adapter", "VGA"}}, "--adapter: VGA not in {vga,ega,mono}"},
      {{{"text-mode", "80"}}, "bad text mode \"80\": expected COLSxROWS"},
      {{{"text-mode", "15x25"}}, "bad text mode columns \"15\""},
      {{{"clock", "12:00"}}, "bad clock \"12:00\": expected HH:MM:SS.cc or HH:MM:SS.cc+STEP"},
      {{{"keys", "{Nope}"}}, "bad key script: unknown key name \"Nope\" at offset 0"},
      {{{"screen", "window"}}, "unknown option \"screen\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters[0].first + "=" + c.parameters[0].second);
    try {
      page_options(c.parameters);
      ADD_FAILURE() << "accepted";
    } catch (const app::BadOption& bad) {
      EXPECT_EQ(bad.message, c.error);
    }
  }
}

}  // namespace
}  // namespace frontends
