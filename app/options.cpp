// The options, their checks and their conversion into the run's settings.
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <map>
#include <vector>

#include "frontends/common/cp437_text.h"

namespace app {
namespace {

constexpr const char* kDescription =
    "rings: asks how big the circles should be, then draws random lines with rings around both "
    "ends on a 640 x 480, 16-colour screen until a key is pressed.";

// The screens this build has.
std::vector<std::string> screen_names() {
  std::vector<std::string> names{"auto", "terminal", "none"};
#ifdef RINGS_HAVE_WINDOW
  names.emplace_back("window");
#endif
  return names;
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
};

struct BadOption {
  std::string message;
};

long parse_number(std::string_view text, long low, long high, const std::string& what) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    throw BadOption{"bad " + what + " \"" + std::string(text) + "\""};
  }
  return value;
}

void convert(const Raw& raw, Options& o) {
  std::string error;
  static const std::map<std::string, Screen> screens = {{"auto", Screen::automatic},
                                                        {"terminal", Screen::terminal},
                                                        {"window", Screen::window},
                                                        {"none", Screen::none}};
  o.screen = screens.at(raw.screen);
  static const std::map<std::string, Graphics> graphics = {{"auto", Graphics::automatic},
                                                           {"kitty", Graphics::kitty},
                                                           {"sixel", Graphics::sixel},
                                                           {"blocks", Graphics::blocks}};
  o.graphics = graphics.at(raw.graphics);
  if ((o.screen == Screen::terminal || o.screen == Screen::window) && o.keys_given) {
    throw BadOption{"--keys types into the headless screen only: use --screen none or auto"};
  }
  if (!raw.clock.empty()) {
    o.clock = frontends::parse_clock(raw.clock, &error);
    if (!o.clock) throw BadOption{error};
  }
  if (o.keys_given) {
    std::optional<frontends::KeyScript> keys =
        frontends::parse_key_script(raw.keys, &error, frontends::unicode_to_cp437);
    if (!keys) throw BadOption{"bad key script: " + error};
    o.keys = *keys;
  }
  o.speed_given = !raw.speed.empty();
  if (!raw.speed.empty() && raw.speed != "max") {
    o.pixels_per_second =
        parse_number(raw.speed, 1, 1'000'000'000, "speed (PIXELS_PER_SECOND or max)");
  }
  static const std::map<std::string, platform::Adapter> adapters = {
      {"vga", platform::Adapter::vga},
      {"ega", platform::Adapter::ega},
      {"mono", platform::Adapter::mono}};
  o.machine.adapter = adapters.at(raw.adapter);
  o.text_mode_given = !raw.text_mode.empty();
  if (!raw.text_mode.empty()) {
    const std::size_t x = raw.text_mode.find('x');
    if (x == std::string::npos)
      throw BadOption{"bad text mode \"" + raw.text_mode + "\": expected COLSxROWS"};
    o.machine.text_cols = static_cast<int>(
        parse_number(std::string_view(raw.text_mode).substr(0, x), 16, 255, "text mode columns"));
    o.machine.text_rows = static_cast<int>(
        parse_number(std::string_view(raw.text_mode).substr(x + 1), 3, 255, "text mode rows"));
  }
  if (!raw.dos_version.empty()) {
    const std::size_t dot = raw.dos_version.find('.');
    const std::string_view v = raw.dos_version;
    if (dot == std::string::npos || dot + 1 == v.size() || v.size() - dot - 1 > 2) {
      throw BadOption{"bad DOS version \"" + raw.dos_version + "\": expected X.Y"};
    }
    o.machine.dos_version.major =
        static_cast<int>(parse_number(v.substr(0, dot), 0, 99, "DOS version"));
    // Written as a decimal fraction: 2.1 is 2.10, which DOS reports as minor version 10.
    const std::string_view minor = v.substr(dot + 1);
    const long m = parse_number(minor, 0, 99, "DOS version");
    o.machine.dos_version.minor = static_cast<int>(minor.size() == 1 ? m * 10 : m);
  }
}

}  // namespace

std::optional<Options> parse_options(int argc, char** argv) {
  CLI::App cli(kDescription, "rings");
  Raw raw;
  Options o;
  cli.set_version_flag("--version", "rings " RINGS_VERSION);
  cli.add_option("--screen", raw.screen,
                 "Where to show the run: terminal, window, none (headless), or auto (the "
                 "default): a terminal that shows pixels (kitty or sixel), else a window when a "
                 "display opens, else the terminal with character art, else none; with --keys, "
                 "none")
      ->type_name("SCREEN")
      ->check(CLI::IsMember(screen_names()));
  cli.add_option("--graphics", raw.graphics,
                 "How the terminal screen shows graphics: kitty, sixel, blocks (character art) or "
                 "auto (what the terminal answers to)")
      ->type_name("KIND")
      ->check(CLI::IsMember({"auto", "kitty", "sixel", "blocks"}));
  cli.add_option("--clock", raw.clock,
                 "Scripted time of day HH:MM:SS.cc[+STEP]: the first reading, then STEP "
                 "hundredths more at each later one")
      ->type_name("HH:MM:SS.cc[+STEP]");
  auto* keys = cli.add_option("--keys", raw.keys,
                              "Keystrokes typed ahead: characters, {Name} keys such as {Enter}, "
                              "{Ctrl+C}, {F1}, {{ for a brace, {wait N} for N figures")
                   ->type_name("SCRIPT");
  cli.add_option("--trace", o.trace, "Write one line per event to FILE")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshot,
                 "Save the screen as a PNG just before the end of the run")
      ->type_name("FILE.png");
  cli.add_option("--speed", raw.speed,
                 "Drawing speed: PIXELS_PER_SECOND or max (default: 30000 on the terminal and "
                 "window screens, so each figure is seen being drawn; max headless)")
      ->type_name("PIXELS_PER_SECOND|max");
  cli.add_option("--record", o.record, "Record the run as an animated GIF")
      ->type_name("FILE.gif")
      ->check([](const std::string& path) {
        const bool gif = path.size() > 4 && path.compare(path.size() - 4, 4, ".gif") == 0;
        return gif ? std::string() : std::string("the recording's name must end in .gif");
      });
  cli.add_option("--adapter", raw.adapter, "Display adapter: vga (default), ega or mono")
      ->type_name("ADAPTER")
      ->check(CLI::IsMember({"vga", "ega", "mono"}));
  cli.add_option("--text-mode", raw.text_mode,
                 "Text mode at start, COLSxROWS (default: the terminal's size on the terminal "
                 "screen, else 80x25)")
      ->type_name("COLSxROWS");
  cli.add_option("--dos-version", raw.dos_version,
                 "DOS version the program sees, X.Y (default 6.22)")
      ->type_name("X.Y");
  try {
    cli.parse(argc, argv);
    o.keys_given = keys->count() > 0;
    convert(raw, o);
  } catch (const CLI::Success& e) {
    cli.exit(e);
    o.exit_now = true;
  } catch (const CLI::ParseError& e) {
    std::cerr << "rings: " << e.what() << '\n';
    return std::nullopt;
  } catch (const BadOption& e) {
    std::cerr << "rings: " << e.message << '\n';
    return std::nullopt;
  }
  return o;
}

}  // namespace app
