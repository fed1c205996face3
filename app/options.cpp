// The options, their checks and their conversion into the run's settings.
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <utility>
#include <vector>

#include "app/build_features.h"
#include "app/help_format.h"
#include "app/nearest_option.h"
#include "app/option_values.h"
#include "frontends/keyboard/shown_text.h"
#include "frontends/outputs/output_names.h"
#include "frontends/run/stdio_handles.h"

namespace app {
namespace {

using frontends::keyboard::in_quotes;

constexpr const char* kDescription =
    "rings: asks how big the circles should be, then draws random lines with rings around both "
    "ends on a 640 x 480, 16-colour screen until a key is pressed.";

constexpr const char* kFooter =
    "To stop a run, press any key while it draws (or close the window); while the answer is "
    "typed, Ctrl+C or Ctrl+Break ends the run with *Break*, and one more key returns to the "
    "shell. Pause (in the window, the page, and terminals with the kitty keyboard protocol) "
    "holds the program until the next key, which only ends the hold. In the window, Alt+Enter "
    "toggles full screen and PrtSc saves the picture now, as a PNG in the current folder named "
    "after the time.\n"
    "Exit status: 0 done, 1 file/screen failed, 2 bad usage, 3 keys ran out, 4 the replay "
    "differs from its trace, 5 the trace ended first, 255 a fatal run-time error (R6...)\n"
    "The whole manual: man rings";

// A choice's names and what each means, in the order --help lists them.
template <typename T>
using Choices = std::vector<std::pair<std::string, T>>;

// The screens this build has.
Choices<Screen> screen_choices() {
  Choices<Screen> screens{
      {"auto", Screen::automatic}, {"terminal", Screen::terminal}, {"none", Screen::none}};
  if (window_screen_built()) screens.emplace_back("window", Screen::window);
  return screens;
}

// The ways this build has; nothing for auto: what the terminal answers to.
using GraphicsChoice = std::optional<frontends::terminal::GraphicsKind>;
Choices<GraphicsChoice> graphics_choices() {
  Choices<GraphicsChoice> kinds{{"auto", std::nullopt},
                                {"kitty", frontends::terminal::GraphicsKind::kitty},
                                {"sixel", frontends::terminal::GraphicsKind::sixel}};
  if (character_art_built())
    kinds.emplace_back("blocks", frontends::terminal::GraphicsKind::blocks);
  return kinds;
}

// The help's closing paragraphs, with what this build lacks.
std::string footer() {
  std::string lacks;
  if (!window_screen_built()) lacks = "the window screen (SDL2)";
  if (!character_art_built()) {
    lacks += lacks.empty() ? "" : ", ";
    lacks += "character art (libchafa: --graphics blocks)";
  }
  return kFooter + (lacks.empty() ? "" : "\nNot in this build: " + lacks + ".");
}

// The meaning of a name the parser has checked against `choices`.
template <typename T>
T chosen(const Choices<T>& choices, const std::string& name) {
  for (const auto& [choice, meaning] : choices) {
    if (choice == name) return meaning;
  }
  return choices.front().second;  // not reached: the parser took only these names
}

struct Raw {
  std::string screen = "auto";
  std::string clock;
  std::string keys;
  std::string speed;
  std::string adapter = "vga";
  std::string text_mode;
  std::string dos_version;
  std::string graphics = "auto";
  std::string aspect;
};

// Every option that takes a value refuses an empty one, which would otherwise read as the option
// not given.
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string(kEmptyValue) : ""; }, "",
    "not empty");

// X.Y as DOS versions are written: 2.1 is 2.10, which DOS reports as minor version 10.
void dos_version(const std::string& text, platform::MachineConfig& machine) {
  const std::size_t dot = text.find('.');
  const std::string_view v = text;
  const bool two_parts = dot != std::string::npos && v.size() - dot - 1 <= 2;
  const std::optional<long> major =
      two_parts ? parse_number(v.substr(0, dot), 0, 99) : std::nullopt;
  const std::optional<long> minor =
      two_parts ? parse_number(v.substr(dot + 1), 0, 99) : std::nullopt;
  if (!major || !minor) {
    throw BadOption{"bad DOS version " + in_quotes(text) + ": expected X.Y from 0.0 to 99.99"};
  }
  machine.dos_version.major = static_cast<int>(*major);
  machine.dos_version.minor = static_cast<int>(v.size() - dot - 1 == 1 ? *minor * 10 : *minor);
}

// A terminal graphics way asks for the terminal screen.
void graphics_screen(Options& o) {
  if (!o.graphics) return;
  if (o.screen == Screen::window || o.screen == Screen::none) {
    throw BadOption{"--graphics is for the terminal screen: use --screen terminal or auto"};
  }
  if (o.keys_given) {
    throw BadOption{"--graphics is for the terminal screen and --keys for the headless one"};
  }
  o.screen = Screen::terminal;
}

// The picture's aspect is the window's.
void aspect_screen(const std::string& aspect, Options& o) {
  if (aspect.empty()) return;
  o.aspect = aspect_value(aspect);
  if (o.screen == Screen::automatic && o.keys_given) {
    throw BadOption{"--aspect is for the window screen and --keys for the headless one"};
  }
  if (o.screen == Screen::terminal || o.screen == Screen::none) {
    throw BadOption{"--aspect is for the window screen: use --screen window or auto"};
  }
}

// Two outputs that are one file would write over each other, and one that is standard input or
// output over what the program reads or writes there.
void distinct_outputs(const Options& o) {
  const std::pair<const char*, const std::string*> named[] = {
      {"--trace", &o.trace}, {"--screenshot", &o.screenshot}, {"--record", &o.record}};
  std::vector<std::string> paths;
  for (const auto& [option, path] : named) paths.push_back(*path);
  const std::optional<frontends::outputs::OutputClash> clash =
      frontends::outputs::find_output_clash(paths);
  if (!clash) return;
  const auto& [option, path] = named[clash->first];
  const std::string first = std::string(option) + " " + in_quotes(*path);
  if (!clash->second) {
    throw BadOption{first + " is the standard " + (clash->standard == 0 ? "input" : "output") +
                    " of rings"};
  }
  const auto& [other, other_path] = named[*clash->second];
  throw BadOption{first + " and " + other + " " + in_quotes(*other_path) + " are one file"};
}

// --help's or --version's text on standard output: status 0, or 1 with a note when it could not
// be written (a full disk, a closed output).
int written_out(const std::string& text) {
  frontends::run::StdioHandles out(false, false);
  out.write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (out.failure().empty()) return 0;
  std::cerr << "rings: " << out.failure() << '\n';
  return 1;
}

void convert(const Raw& raw, Options& o) {
  o.screen = chosen(screen_choices(), raw.screen);
  o.graphics = chosen(graphics_choices(), raw.graphics);
  if ((o.screen == Screen::terminal || o.screen == Screen::window) && o.keys_given) {
    throw BadOption{"--keys types into the headless screen only: use --screen none or auto"};
  }
  graphics_screen(o);
  aspect_screen(raw.aspect, o);
  if (!raw.clock.empty()) o.clock = clock_value(raw.clock);
  if (o.keys_given) o.keys = key_script_value(raw.keys);
  if (!raw.speed.empty()) o.speed = speed_value(raw.speed);
  o.machine.adapter = adapter_value(raw.adapter);
  o.text_mode_given = !raw.text_mode.empty();
  if (o.text_mode_given) text_mode_value(raw.text_mode, o.machine);
  if (!raw.dos_version.empty()) dos_version(raw.dos_version, o.machine);
  distinct_outputs(o);
}

// A replay's keys, clock and machine are its trace's.
void replay_alone(const CLI::App& cli, const Options& o) {
  if (o.replay.empty()) return;
  for (const char* name : {"--keys", "--clock", "--adapter", "--text-mode", "--dos-version"}) {
    if (cli.count(name) > 0) {
      throw BadOption{std::string("--replay takes the keys, the clock and the machine from the "
                                  "trace: leave out ") +
                      name};
    }
  }
}

// Each option is given once at most.
void refuse_repeated(const CLI::App& cli) {
  for (const CLI::Option* opt : cli.get_options()) {
    const std::size_t times = opt->count();
    if (times < 2) continue;
    throw BadOption{opt->get_name() + " is given " +
                    (times == 2 ? std::string("twice") : std::to_string(times) + " times")};
  }
}

// An argument that is no option: the nearest option's name when it looks like a slip.
void refuse_extra(const CLI::App& cli) {
  const std::vector<std::string> extras = cli.remaining();
  if (extras.empty()) return;
  const std::string& first = extras.front();
  if (first.empty() || first[0] != '-') throw BadOption{"unexpected argument " + in_quotes(first)};
  std::vector<std::string> names;
  for (const CLI::Option* opt : cli.get_options()) {
    for (const std::string& name : opt->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : opt->get_snames()) names.push_back("-" + name);
  }
  const std::optional<std::string> near = nearest_option(first, names);
  throw BadOption{"unknown option " + in_quotes(first) +
                  (near ? ": did you mean " + *near + "?" : ": see rings --help")};
}

}  // namespace

std::optional<Options> parse_options(int argc, char** argv) {
  CLI::App cli(kDescription, "rings");
  cli.formatter(std::make_shared<HelpFormatter>());
  cli.footer(footer());
  cli.allow_extras();
  // A repeated option is refused in our words (refuse_repeated), not the parser's.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  Raw raw;
  Options o;
  cli.set_version_flag("--version", "rings " RINGS_VERSION);
  cli.add_option("--screen", raw.screen,
                 "Where to show the run: terminal, window, none (headless), or auto (the "
                 "default): a terminal that shows pixels (kitty or sixel), else a window when a "
                 "display opens, else the terminal with character art, else none; with --keys, "
                 "none")
      ->type_name("SCREEN")
      ->check(kNotEmpty)
      ->check(CLI::IsMember(screen_choices()));
  cli.add_option("--graphics", raw.graphics,
                 "How the terminal screen shows graphics: kitty, sixel, blocks (character art) or "
                 "auto (what the terminal answers to); any but auto means the terminal screen, "
                 "and one the terminal cannot show is refused")
      ->type_name("KIND")
      ->check(kNotEmpty)
      ->check(CLI::IsMember(graphics_choices()));
  cli.add_option("--clock", raw.clock,
                 "The time of day: pc for the local time in whole ticks of a PC's timer (18.2 a "
                 "second), or a scripted HH:MM:SS.cc[+STEP]: the first reading, then STEP "
                 "hundredths more at each later one (default: the local time)")
      ->type_name("pc|HH:MM:SS.cc[+STEP]")
      ->check(kNotEmpty);
  auto* keys = cli.add_option("--keys", raw.keys,
                              "Keystrokes typed ahead: characters, {Name} keys such as {Enter}, "
                              "{Ctrl+C}, {F1}, {{ for a brace, {wait N} for N figures")
                   ->type_name("SCRIPT")
                   ->check(kNotEmpty);
  cli.add_option("--trace", o.trace, "Write one line per event to FILE")
      ->type_name("FILE")
      ->check(kNotEmpty);
  cli.add_option("--replay", o.replay,
                 "Run again the run whose trace --trace wrote into TRACE: its keys, its clock "
                 "readings and its machine, each line checked against the trace")
      ->type_name("TRACE")
      ->check(kNotEmpty);
  cli.add_option("--screenshot", o.screenshot,
                 "Save the screen as a PNG just before the end of the run")
      ->type_name("FILE.png")
      ->check(kNotEmpty);
  cli.add_option("--speed", raw.speed,
                 "Drawing speed: PIXELS_PER_SECOND or max (default: " +
                     std::to_string(frontends::run::kWatchedPixelsPerSecond) +
                     " on the terminal and window screens, so each figure is seen being drawn; "
                     "max headless)")
      ->type_name("PIXELS_PER_SECOND|max")
      ->check(kNotEmpty);
  cli.add_option("--record", o.record, "Record the run as an animated GIF")
      ->type_name("FILE.gif")
      ->check(kNotEmpty)
      ->check([](const std::string& path) {
        const bool gif = path.size() > 4 && path.compare(path.size() - 4, 4, ".gif") == 0;
        return gif ? std::string() : std::string("the recording's name must end in .gif");
      });
  cli.add_option("--aspect", raw.aspect,
                 "The window's picture: monitor (the default), every mode filling the same 4:3 "
                 "frame as on a PC's monitor, text modes included; or square, each pixel square "
                 "(a text mode then flatter, with black bands)")
      ->type_name("ASPECT")
      ->check(kNotEmpty)
      ->check(CLI::IsMember(aspect_names()));
  cli.add_option("--adapter", raw.adapter, "Display adapter: vga (default), ega or mono")
      ->type_name("ADAPTER")
      ->check(kNotEmpty)
      ->check(CLI::IsMember(adapter_names()));
  cli.add_option("--text-mode", raw.text_mode,
                 "Text mode at start, COLSxROWS (default: the terminal's size on the terminal "
                 "screen, else 80x25)")
      ->type_name("COLSxROWS")
      ->check(kNotEmpty);
  cli.add_option("--dos-version", raw.dos_version,
                 "DOS version the program sees, X.Y (default 6.22)")
      ->type_name("X.Y")
      ->check(kNotEmpty);
  try {
    cli.parse(argc, argv);
    refuse_repeated(cli);
    refuse_extra(cli);
    replay_alone(cli, o);
    o.keys_given = keys->count() > 0;
    convert(raw, o);
  } catch (const CLI::Success& e) {
    std::ostringstream text;
    cli.exit(e, text, std::cerr);
    o.exit_status = written_out(text.str());
  } catch (const CLI::ParseError& e) {
    std::cerr << "rings: " << frontends::keyboard::escape_controls(e.what()) << '\n';
    return std::nullopt;
  } catch (const BadOption& e) {
    std::cerr << "rings: " << e.message << '\n';
    return std::nullopt;
  }
  return o;
}

}  // namespace app
