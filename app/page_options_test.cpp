// The page's address as options: values, defaults, the last of a repeated name, and errors.
#include "app/page_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "app/option_values.h"

namespace app {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

TEST(PageOptionsTest, AnEmptyAddressIsTheWatchedPaceOnAVgaIn80x25) {
  const PageOptions o = page_options({});
  EXPECT_EQ(o.screen.run.pixels_per_second,
            std::optional<long>(frontends::run::kWatchedPixelsPerSecond));
  EXPECT_EQ(o.screen.run.clock.kind, frontends::run::ClockSetting::Kind::local);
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
  ASSERT_EQ(o.screen.run.clock.kind, frontends::run::ClockSetting::Kind::scripted);
  EXPECT_EQ(o.screen.run.clock.script.start, 8'639'950);
  EXPECT_EQ(o.screen.run.clock.script.step, 7);
  EXPECT_FALSE(o.screen.run.pixels_per_second.has_value());  // the later max wins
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
      {{{"speed", "0"}}, "bad speed \"0\": expected max or PIXELS_PER_SECOND from 1 to 1000000000"},
      {{{"speed", ""}}, "--speed: the value is empty"},
      {{{"keys", ""}}, "--keys: the value is empty"},
      {{{"adapter", "VGA"}}, "--adapter: VGA not in {vga,ega,mono}"},
      {{{"text-mode", "15x25"}},
       "bad text mode \"15x25\": expected COLSxROWS, 16 to 255 columns and 3 to 255 rows"},
      {{{"clock", "12:00"}},
       "bad clock \"12:00\": expected pc, HH:MM:SS.cc (00:00:00.00 to 23:59:59.99) or "
       "HH:MM:SS.cc+STEP (STEP 0 to 9999999 hundredths)"},
      {{{"keys", "{Nope}"}}, "bad key script: unknown key name \"Nope\" at offset 0"},
      {{{"screen", "window"}}, "unknown option \"screen\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters[0].first + "=" + c.parameters[0].second);
    try {
      page_options(c.parameters);
      ADD_FAILURE() << "accepted";
    } catch (const BadOption& bad) {
      EXPECT_EQ(bad.message, c.error);
    }
  }
}

// The page refuses an adapter without the command line's parser, in the parser's own words.
TEST(PageOptionsTest, AnAdapterIsRefusedInTheCommandLineParsersWords) {
  for (const char* name : {"VGA", "cga", " vga", "vga ", "ega,mono", "{vga,ega,mono}", "x"}) {
    SCOPED_TRACE(name);
    std::string value = name;
    const std::string parser_says =
        CLI::ValidationError("--adapter", CLI::IsMember(adapter_names())(value)).what();
    try {
      adapter_value(name);
      ADD_FAILURE() << "accepted";
    } catch (const BadOption& bad) {
      EXPECT_EQ(bad.message, parser_says);
    }
  }
  for (const std::string& name : adapter_names()) {
    std::string value = name;
    EXPECT_EQ(CLI::IsMember(adapter_names())(value), "") << name;
    EXPECT_NO_THROW(adapter_value(name)) << name;
  }
}

}  // namespace
}  // namespace app
