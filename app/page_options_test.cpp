// The page's address as options: values, defaults, and errors.
#include "app/page_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "app/option_values.h"

namespace app {
namespace {

using Parameters = std::vector<AddressParameter>;

// The address's parameters are refused with the one-line error `error`.
void expect_refused(const Parameters& parameters, const std::string& error) {
  // Reads the first parameter for the trace, so the list must not be empty.
  SCOPED_TRACE(parameters[0].name + "=" + parameters[0].value);
  try {
    page_options(parameters);
    ADD_FAILURE() << "accepted";
  } catch (const BadOption& bad) {
    // The whole message is compared, so a change of wording in an option's parser shows up here as
    // well.
    EXPECT_EQ(bad.message, error);
  }
}

// Pins the defaults that page_options leaves in place when no parameter is given. The pace is the
// one that is computed: it comes from watched() on a Speed nobody set.
TEST(PageOptionsTest, AnEmptyAddressIsTheWatchedPaceOnAVgaIn80x25) {
  const PageOptions o = page_options({});
  EXPECT_EQ(o.screen.run.pixels_per_second,
            std::optional<long>(frontends::run::kWatchedPixelsPerSecond));
  EXPECT_EQ(o.screen.run.clock.kind, frontends::run::ClockSetting::Kind::local);
  EXPECT_TRUE(o.screen.keys.items.empty());
  EXPECT_EQ(o.screen.aspect, frontends::picture::Aspect::monitor);
  EXPECT_EQ(o.machine.adapter, platform::Adapter::vga);
  EXPECT_EQ(o.machine.text_cols, 80);
  EXPECT_EQ(o.machine.text_rows, 25);
}

// Sets all six names in one call, each to something other than its default, so a value sent to the
// wrong field or dropped shows up.
TEST(PageOptionsTest, ParametersSetTheirOptions) {
  const PageOptions o = page_options({{"clock", "23:59:59.50+7", true},
                                      {"speed", "max", true},
                                      {"keys", "5{Enter}{wait 2}x", true},
                                      {"adapter", "ega", true},
                                      {"text-mode", "40x50", true},
                                      {"aspect", "square", true}});
  ASSERT_EQ(o.screen.run.clock.kind, frontends::run::ClockSetting::Kind::scripted);
  // The start is counted in hundredths of a second since midnight: 23:59:59 is 86399 seconds, so
  // 8639900, and .50 adds 50.
  EXPECT_EQ(o.screen.run.clock.script.start, 8'639'950);
  EXPECT_EQ(o.screen.run.clock.script.step, 7);
  // max means no limit, held as an empty optional and not as a large number.
  EXPECT_FALSE(o.screen.run.pixels_per_second.has_value());
  // The four items are 5, Enter, the wait and x, which puts the wait at index 2.
  ASSERT_EQ(o.screen.keys.items.size(), 4U);
  EXPECT_EQ(o.screen.keys.items[2].wait_figures, 2);
  EXPECT_EQ(o.machine.adapter, platform::Adapter::ega);
  EXPECT_EQ(o.machine.text_cols, 40);
  EXPECT_EQ(o.machine.text_rows, 50);
  EXPECT_EQ(o.screen.aspect, frontends::picture::Aspect::square);
  // monitor is also the default, so this only shows that the name is accepted and does not select
  // square.
  EXPECT_EQ(page_options({{"aspect", "monitor", true}}).screen.aspect,
            frontends::picture::Aspect::monitor);
}

// One or more bad values for each option. Two forms of message appear: the parsers of speed,
// text-mode, clock and keys say what is bad in their own words, while adapter, aspect and empty
// values start with the option's name and two dashes, as on a command line. The parameters are
// built directly, so the adapter with raw control bytes gets here although address_parameters
// would have refused it; its error must still show them escaped.
TEST(PageOptionsTest, BadParametersGiveTheCommandLinesErrors) {
  const struct {
    Parameters parameters;
    const char* error;
  } cases[] = {
      {{{"speed", "0", true}},
       "bad speed \"0\": expected max or PIXELS_PER_SECOND from 1 to 1000000000"},
      {{{"speed", "", true}}, "--speed: the value is empty"},
      {{{"keys", "", false}}, "--keys: the value is empty"},
      {{{"adapter", "VGA", true}}, "--adapter: VGA not in {vga,ega,mono}"},
      {{{"adapter", "v\x1b]0;x\x07", true}}, "--adapter: v\\x1B]0;x\\x07 not in {vga,ega,mono}"},
      {{{"aspect", "4:3", true}}, "--aspect: 4:3 not in {monitor,square}"},
      {{{"text-mode", "15x25", true}},
       "bad text mode \"15x25\": expected COLSxROWS, 16 to 255 columns and 3 to 255 rows"},
      {{{"clock", "12:00", true}},
       "bad clock \"12:00\": expected pc, HH:MM:SS.cc (00:00:00.00 to 23:59:59.99) or "
       "HH:MM:SS.cc+STEP (STEP 0 to 9999999 hundredths)"},
      {{{"keys", "{Nope}", true}}, "bad key script: unknown key name \"Nope\" at offset 0"},
  };
  for (const auto& c : cases) expect_refused(c.parameters, c.error);
}

// Names are matched exactly, so "Speed" and "text_mode" are unknown, yet near enough for a
// suggestion. "screen", the empty name and a lone byte C3 are near nothing and get the full list
// instead. A repeat is refused even when the value is the same and another parameter stands
// between the two.
TEST(PageOptionsTest, UnknownRepeatedAndBadPageParametersAreRefused) {
  const struct {
    Parameters parameters;
    const char* error;
  } cases[] = {
      {{{"spede", "max", true}}, "unknown option \"spede\": did you mean speed?"},
      {{{"Speed", "1", true}}, "unknown option \"Speed\": did you mean speed?"},
      {{{"text_mode", "40x25", true}}, "unknown option \"text_mode\": did you mean text-mode?"},
      {{{"aspct", "square", true}}, "unknown option \"aspct\": did you mean aspect?"},
      {{{"screen", "window", true}},
       "unknown option \"screen\": the page takes clock, speed, keys, adapter, text-mode and "
       "aspect"},
      {{{"", "1", true}},
       "unknown option \"\": the page takes clock, speed, keys, adapter, text-mode and aspect"},
      {{{"k\xC3", "1", true}},
       "unknown option \"k\\xC3\": the page takes clock, speed, keys, adapter, text-mode and "
       "aspect"},
      {{{"speed", "1", true}, {"speed", "max", true}}, "speed is given twice"},
      {{{"aspect", "square", true}, {"clock", "pc", true}, {"aspect", "square", true}},
       "aspect is given twice"},
      {{{"aspect", "", true}}, "--aspect: the value is empty"},
  };
  for (const auto& c : cases) expect_refused(c.parameters, c.error);
}

// The page refuses an adapter or an aspect without the command line's parser, in the parser's
// own words.
TEST(PageOptionsTest, ANameIsRefusedInTheCommandLineParsersWords) {
  // The names come from the same functions the option parsers offer, so a new adapter or aspect is
  // covered without a change here. The wrong values try case, spaces at either end, and lists that
  // merely look like the set of names.
  const struct {
    const char* option;
    std::vector<std::string> names;
    // Returns void so that two parsers with different result types fit one table; only whether
    // they throw, and what, matters.
    std::function<void(const std::string&)> value;
    std::vector<const char*> wrong;
  } options[] = {
      {"--adapter",
       adapter_names(),
       [](const std::string& v) { adapter_value(v); },
       {"VGA", "cga", " vga", "vga ", "ega,mono", "{vga,ega,mono}", "x"}},
      {"--aspect",
       aspect_names(),
       [](const std::string& v) { aspect_value(v); },
       {"Square", "4:3", "monitor,square", "squares"}},
  };
  for (const auto& o : options) {
    for (const char* name : o.wrong) {
      SCOPED_TRACE(std::string(o.option) + " " + name);
      // The validator takes a string it may rewrite, so it gets a copy and the name stays as it
      // was for the second check.
      std::string value = name;
      // IsMember returns its complaint as text, and ValidationError puts the option's name and a
      // colon before it, which is how the command line would print it.
      const std::string parser_says =
          CLI::ValidationError(o.option, CLI::IsMember(o.names)(value)).what();
      try {
        o.value(name);
        ADD_FAILURE() << "accepted";
      } catch (const BadOption& bad) {
        EXPECT_EQ(bad.message, parser_says);
      }
    }
    // The other direction: each listed name must pass both checks. An empty string is the
    // validator's way of accepting.
    for (const std::string& name : o.names) {
      std::string value = name;
      EXPECT_EQ(CLI::IsMember(o.names)(value), "") << name;
      EXPECT_NO_THROW(o.value(name)) << name;
    }
  }
}

}  // namespace
}  // namespace app
