// The table of KeyboardEvent.code names and the choice between a character and a chord.
#include "frontends/web/web_keys.h"

#include <string>
#include <vector>

#include "frontends/common/ascii_case.h"
#include "frontends/common/cp437_text.h"
#include "frontends/common/pc_keys.h"

namespace frontends {
namespace {

struct CodeName {
  std::string_view code;
  std::string_view pc_name;
};

// The keys that are not letters or digits. Letters and digits follow "KeyA" and "Digit1".
constexpr CodeName kCodes[] = {
    {"Minus", "-"},
    {"Equal", "="},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Backslash", "\\"},
    {"IntlHash", "\\"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"Space", "Space"},
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"Pause", "Break"},
    {"ScrollLock", "Break"},
    {"PrintScreen", "PrtSc"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
};

// A code with a one-character suffix after `prefix` ("KeyQ", "Digit7"): that character.
std::string_view suffix_name(std::string_view code, std::string_view prefix) {
  if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return {};
  return code.substr(prefix.size());
}

std::string_view table_name(std::string_view code) {
  for (const CodeName& c : kCodes) {
    if (c.code == code) return c.pc_name;
  }
  return {};
}

// The one character `key` stands for, as UTF-8, when it is one (not a name such as "Enter").
bool is_character(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return key.size() == length;
}

// The scan code of the PC key called `name` ("a", "Space"), or 0 for none.
std::uint8_t scan_code(std::string_view name) {
  if (name.size() == 1)
    return key_for_char(static_cast<std::uint8_t>(ascii_to_lower(name[0]))).scan_code;
  const std::optional<platform::Keystroke> pc = name.empty() ? std::nullopt : key_for_name(name);
  return pc ? pc->scan_code : std::uint8_t{0};
}

// The character a plain (or Shift, or AltGr) press types, on the scan code of its key.
std::optional<platform::Keystroke> character(std::string_view key, std::string_view name) {
  const std::vector<std::uint8_t> bytes = utf8_to_cp437(key);
  // The glyphs of the control codes are not typed as those codes; the control keys are named.
  if (bytes.size() != 1 || bytes[0] < 0x20 || bytes[0] == 0x7F) return std::nullopt;
  return platform::Keystroke{bytes[0], scan_code(name)};
}

bool is_letter(std::string_view key) {
  return key.size() == 1 && ascii_to_lower(key[0]) >= 'a' && ascii_to_lower(key[0]) <= 'z';
}

// Ctrl with a letter gives the control code of the letter the layout puts on the key, with the
// key's own scan code.
std::optional<platform::Keystroke> ctrl_letter(char letter, const std::string& name) {
  const std::optional<platform::Keystroke> control = key_for_name(std::string("Ctrl+") + letter);
  if (!control) return std::nullopt;
  return platform::Keystroke{control->char_code, scan_code(name)};
}

}  // namespace

std::string_view pc_key_name(std::string_view code, std::string_view key) {
  if (code.starts_with("Numpad")) return is_character(key) ? std::string_view{} : table_name(key);
  if (const std::string_view letter = suffix_name(code, "Key"); !letter.empty()) {
    return letter[0] >= 'A' && letter[0] <= 'Z' ? letter : std::string_view{};
  }
  if (const std::string_view digit = suffix_name(code, "Digit"); !digit.empty()) {
    return digit[0] >= '0' && digit[0] <= '9' ? digit : std::string_view{};
  }
  return table_name(code);
}

std::optional<platform::Keystroke> web_keystroke(const WebKeyEvent& event) {
  const std::string_view name = pc_key_name(event.code, event.key);
  const bool ctrl = event.ctrl && !event.alt_graph;
  const bool alt = event.alt && !event.alt_graph;
  if (!ctrl && !alt && is_character(event.key)) return character(event.key, name);
  if (name.empty()) return std::nullopt;
  const std::string pc_name(name);
  if (alt) return key_for_name("Alt+" + pc_name);
  if (ctrl && is_letter(event.key)) return ctrl_letter(event.key[0], pc_name);
  if (ctrl) return key_for_name("Ctrl+" + pc_name);
  if (event.shift) {
    if (const auto shifted = key_for_name("Shift+" + pc_name)) return shifted;
  }
  return key_for_name(pc_name);
}

}  // namespace frontends
