// frontends/common/pc_keys.cpp
// The US-layout key tables behind key_for_char and key_for_name, with the rules that derive the
// regular chords (Ctrl+letter, Alt+key, the function-key rows) from them.
#include "frontends/common/pc_keys.h"

#include <charconv>
#include <system_error>

#include "frontends/common/ascii_case.h"

namespace frontends {
namespace {

using platform::Keystroke;

enum class Modifier : std::uint8_t { None, Shift, Ctrl, Alt };

// The character keys of the US layout: scan code, character without and with Shift.
struct MainKey {
  std::uint8_t scan_code;
  char plain;
  char shifted;
};

constexpr MainKey kMainKeys[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// Keys and chords whose codes follow no rule, as the enhanced BIOS read delivers them.
struct NamedKey {
  Modifier modifier;
  std::string_view name;
  std::uint8_t char_code;
  std::uint8_t scan_code;
};

constexpr NamedKey kNamedKeys[] = {
    {Modifier::None, "Enter", 0x0D, 0x1C},    {Modifier::None, "Esc", 0x1B, 0x01},
    {Modifier::None, "Tab", 0x09, 0x0F},      {Modifier::None, "Backspace", 0x08, 0x0E},
    {Modifier::None, "Space", 0x20, 0x39},    {Modifier::None, "Left", 0xE0, 0x4B},
    {Modifier::None, "Right", 0xE0, 0x4D},    {Modifier::None, "Up", 0xE0, 0x48},
    {Modifier::None, "Down", 0xE0, 0x50},     {Modifier::None, "Home", 0xE0, 0x47},
    {Modifier::None, "End", 0xE0, 0x4F},      {Modifier::None, "PgUp", 0xE0, 0x49},
    {Modifier::None, "PgDn", 0xE0, 0x51},     {Modifier::None, "Ins", 0xE0, 0x52},
    {Modifier::None, "Del", 0xE0, 0x53},      {Modifier::Shift, "Tab", 0x00, 0x0F},
    {Modifier::Ctrl, "Enter", 0x0A, 0x1C},    {Modifier::Ctrl, "Backspace", 0x7F, 0x0E},
    {Modifier::Ctrl, "Tab", 0x00, 0x94},      {Modifier::Ctrl, "Break", 0x00, 0x00},
    {Modifier::Ctrl, "PrtSc", 0x00, 0x72},    {Modifier::Ctrl, "Left", 0xE0, 0x73},
    {Modifier::Ctrl, "Right", 0xE0, 0x74},    {Modifier::Ctrl, "End", 0xE0, 0x75},
    {Modifier::Ctrl, "PgDn", 0xE0, 0x76},     {Modifier::Ctrl, "Home", 0xE0, 0x77},
    {Modifier::Ctrl, "PgUp", 0xE0, 0x84},     {Modifier::Ctrl, "Up", 0xE0, 0x8D},
    {Modifier::Ctrl, "Down", 0xE0, 0x91},     {Modifier::Ctrl, "Ins", 0xE0, 0x92},
    {Modifier::Ctrl, "Del", 0xE0, 0x93},      {Modifier::Ctrl, "2", 0x00, 0x03},
    {Modifier::Ctrl, "@", 0x00, 0x03},        {Modifier::Ctrl, "6", 0x1E, 0x07},
    {Modifier::Ctrl, "^", 0x1E, 0x07},        {Modifier::Ctrl, "-", 0x1F, 0x0C},
    {Modifier::Ctrl, "_", 0x1F, 0x0C},        {Modifier::Ctrl, "[", 0x1B, 0x1A},
    {Modifier::Ctrl, "\\", 0x1C, 0x2B},       {Modifier::Ctrl, "]", 0x1D, 0x1B},
    {Modifier::Alt, "Enter", 0x00, 0x1C},     {Modifier::Alt, "Esc", 0x00, 0x01},
    {Modifier::Alt, "Backspace", 0x00, 0x0E}, {Modifier::Alt, "Tab", 0x00, 0xA5},
    {Modifier::Alt, "Home", 0x00, 0x97},      {Modifier::Alt, "Up", 0x00, 0x98},
    {Modifier::Alt, "PgUp", 0x00, 0x99},      {Modifier::Alt, "Left", 0x00, 0x9B},
    {Modifier::Alt, "Right", 0x00, 0x9D},     {Modifier::Alt, "End", 0x00, 0x9F},
    {Modifier::Alt, "Down", 0x00, 0xA0},      {Modifier::Alt, "PgDn", 0x00, 0xA1},
    {Modifier::Alt, "Ins", 0x00, 0xA2},       {Modifier::Alt, "Del", 0x00, 0xA3},
    {Modifier::Alt, "1", 0x00, 0x78},         {Modifier::Alt, "2", 0x00, 0x79},
    {Modifier::Alt, "3", 0x00, 0x7A},         {Modifier::Alt, "4", 0x00, 0x7B},
    {Modifier::Alt, "5", 0x00, 0x7C},         {Modifier::Alt, "6", 0x00, 0x7D},
    {Modifier::Alt, "7", 0x00, 0x7E},         {Modifier::Alt, "8", 0x00, 0x7F},
    {Modifier::Alt, "9", 0x00, 0x80},         {Modifier::Alt, "0", 0x00, 0x81},
    {Modifier::Alt, "-", 0x00, 0x82},         {Modifier::Alt, "=", 0x00, 0x83},
};

// Second spellings of key names.
struct Alias {
  std::string_view alias;
  std::string_view name;
};

constexpr Alias kAliases[] = {{"PageUp", "PgUp"}, {"PageDown", "PgDn"}};

struct ModifierPrefix {
  std::string_view prefix;
  Modifier modifier;
};

constexpr ModifierPrefix kModifierPrefixes[] = {
    {"Shift+", Modifier::Shift}, {"Ctrl+", Modifier::Ctrl}, {"Alt+", Modifier::Alt}};

// F1 to F10 have consecutive scan codes in each modifier row; F11 and F12 came with the enhanced
// keyboard and have their own pairs above 84h.
struct FunctionKeyRow {
  Modifier modifier;
  std::uint8_t f1_scan_code;
  std::uint8_t f11_scan_code;
};

constexpr FunctionKeyRow kFunctionKeyRows[] = {{Modifier::None, 0x3B, 0x85},
                                               {Modifier::Shift, 0x54, 0x87},
                                               {Modifier::Ctrl, 0x5E, 0x89},
                                               {Modifier::Alt, 0x68, 0x8B}};

const MainKey* find_main_key(char c) {
  for (const MainKey& key : kMainKeys) {
    if (key.plain == c || key.shifted == c) return &key;
  }
  return nullptr;
}

std::optional<Keystroke> named_key_typing(Modifier modifier, std::uint8_t char_code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.modifier == modifier && key.char_code == char_code) {
      return Keystroke{key.char_code, key.scan_code};
    }
  }
  return std::nullopt;
}

std::optional<Keystroke> ctrl_letter_typing(std::uint8_t char_code) {
  if (char_code < 0x01 || char_code > 0x1A) return std::nullopt;
  return Keystroke{char_code, find_main_key(static_cast<char>('a' + char_code - 1))->scan_code};
}

// Strips one leading modifier from `rest`; a modifier alone ("Ctrl+") is left as a name.
std::optional<Modifier> strip_modifier(std::string_view& rest) {
  for (const ModifierPrefix& m : kModifierPrefixes) {
    if (rest.size() > m.prefix.size() &&
        equals_ignoring_case(rest.substr(0, m.prefix.size()), m.prefix)) {
      rest.remove_prefix(m.prefix.size());
      return m.modifier;
    }
  }
  return std::nullopt;
}

std::string_view canonical_name(std::string_view name) {
  for (const Alias& a : kAliases) {
    if (equals_ignoring_case(name, a.alias)) return a.name;
  }
  return name;
}

std::optional<Keystroke> named_key(Modifier modifier, std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.modifier == modifier && equals_ignoring_case(key.name, name)) {
      return Keystroke{key.char_code, key.scan_code};
    }
  }
  return std::nullopt;
}

std::optional<Keystroke> function_key(Modifier modifier, std::string_view name) {
  if (name.size() < 2 || ascii_to_lower(name[0]) != 'f' || name[1] == '0') return std::nullopt;
  int number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data() + 1, end, number);
  if (ec != std::errc{} || ptr != end || number < 1 || number > 12) return std::nullopt;
  for (const FunctionKeyRow& row : kFunctionKeyRows) {
    if (row.modifier != modifier) continue;
    const int scan = number <= 10 ? row.f1_scan_code + number - 1 : row.f11_scan_code + number - 11;
    return Keystroke{0x00, static_cast<std::uint8_t>(scan)};
  }
  return std::nullopt;
}

// Ctrl with a letter gives the control byte on the letter's scan code; Alt with a letter or
// punctuation key gives the extended code of that key. The irregular chords are in kNamedKeys,
// which is asked first.
std::optional<Keystroke> main_key_chord(Modifier modifier, std::string_view name) {
  if (name.size() != 1) return std::nullopt;
  const char c = ascii_to_lower(name[0]);
  const MainKey* key = find_main_key(c);
  // Shifted punctuation ("{", "?") names no key of its own; the space bar has no chord codes.
  if (key == nullptr || key->plain != c || c == ' ') return std::nullopt;
  if (modifier == Modifier::Alt) return Keystroke{0x00, key->scan_code};
  if (modifier == Modifier::Ctrl && c >= 'a' && c <= 'z') {
    return Keystroke{static_cast<std::uint8_t>(c - 'a' + 1), key->scan_code};
  }
  return std::nullopt;
}

}  // namespace

Keystroke key_for_char(std::uint8_t cp437) {
  // 0 and the bytes above 7F have no key of their own (E0 is only the grey-key marker).
  if (cp437 == 0x00 || cp437 >= 0x80) return Keystroke{cp437, 0x00};
  if (const MainKey* key = find_main_key(static_cast<char>(cp437))) {
    return Keystroke{cp437, key->scan_code};
  }
  // Enter, Tab, Backspace and Esc before the Ctrl+letter that types the same byte.
  if (auto key = named_key_typing(Modifier::None, cp437)) return *key;
  if (auto key = ctrl_letter_typing(cp437)) return *key;
  if (auto key = named_key_typing(Modifier::Ctrl, cp437)) return *key;
  return Keystroke{cp437, 0x00};
}

std::optional<Keystroke> key_for_name(std::string_view name) {
  Modifier modifier = Modifier::None;
  std::string_view rest = name;
  while (const std::optional<Modifier> m = strip_modifier(rest)) {
    // Two modifiers at once are refused: such chords give no codes of their own.
    if (modifier != Modifier::None) return std::nullopt;
    modifier = *m;
  }
  rest = canonical_name(rest);
  if (auto key = named_key(modifier, rest)) return key;
  if (auto key = function_key(modifier, rest)) return key;
  return main_key_chord(modifier, rest);
}

}  // namespace frontends
