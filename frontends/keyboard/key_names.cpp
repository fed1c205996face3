// frontends/keyboard/key_names.cpp
// The names of the keys and of the modifiers, and the bytes that stand for keys of their own;
// the keystrokes come from the keyboard's table.
#include "frontends/keyboard/key_names.h"

#include <charconv>
#include <system_error>

#include "frontends/keyboard/ascii_case.h"
#include "frontends/keyboard/pc_keyboard.h"

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", PcKey::enter},         {"Esc", PcKey::esc},        {"Tab", PcKey::tab},
    {"Backspace", PcKey::backspace}, {"Space", PcKey::space},    {"Left", PcKey::left},
    {"Right", PcKey::right},         {"Up", PcKey::up},          {"Down", PcKey::down},
    {"Home", PcKey::home},           {"End", PcKey::end},        {"PgUp", PcKey::page_up},
    {"PageUp", PcKey::page_up},      {"PgDn", PcKey::page_down}, {"PageDown", PcKey::page_down},
    {"Ins", PcKey::insert},          {"Del", PcKey::del},        {"Break", PcKey::pause},
    {"PrtSc", PcKey::print_screen},
};

// Bytes that are typed on keys of their own rather than as Ctrl with a character.
struct ByteKey {
  std::uint8_t byte;
  KeyChord chord;
};

constexpr ByteKey kByteKeys[] = {
    {0x08, {PcKey::backspace, {}}},
    {0x09, {PcKey::tab, {}}},
    {0x0D, {PcKey::enter, {}}},
    {0x1B, {PcKey::esc, {}}},
    {0x7F, {PcKey::backspace, {.ctrl = true}}},
};

struct ModifierPrefix {
  std::string_view prefix;
  bool Modifiers::*flag;
};

constexpr ModifierPrefix kModifierPrefixes[] = {
    {"Shift+", &Modifiers::shift}, {"Ctrl+", &Modifiers::ctrl}, {"Alt+", &Modifiers::alt}};

// Strips one leading modifier from `rest` into `modifiers`, setting `repeated` when it was held
// already; false when there is none. A modifier alone ("Ctrl+") is left as a name.
bool strip_modifier(std::string_view& rest, Modifiers& modifiers, bool& repeated) {
  for (const ModifierPrefix& m : kModifierPrefixes) {
    if (rest.size() > m.prefix.size() &&
        equals_ignoring_case(rest.substr(0, m.prefix.size()), m.prefix)) {
      rest.remove_prefix(m.prefix.size());
      repeated = modifiers.*m.flag;
      modifiers.*m.flag = true;
      return true;
    }
  }
  return false;
}

std::optional<PcKey> function_key(std::string_view name) {
  if (name.size() < 2 || ascii_to_lower(name[0]) != 'f' || name[1] == '0') return std::nullopt;
  int number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data() + 1, end, number);
  if (ec != std::errc{} || ptr != end || number < 1 || number > 12) return std::nullopt;
  return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1);
}

// The key a name stands for, with the Shift a character name implies.
std::optional<KeyChord> named_key(std::string_view name, Modifiers modifiers) {
  for (const NamedKey& k : kNamedKeys) {
    if (equals_ignoring_case(k.name, name)) return KeyChord{k.key, modifiers};
  }
  if (const std::optional<PcKey> key = function_key(name)) return KeyChord{*key, modifiers};
  // A character names its key only in a Ctrl or Alt chord: alone it is typed as itself.
  if (name.size() != 1 || !(modifiers.ctrl || modifiers.alt)) return std::nullopt;
  const std::optional<KeyChord> chord = us_key_for_char(static_cast<unsigned char>(name[0]));
  if (!chord) return std::nullopt;
  return also_holding(*chord, modifiers);
}

std::optional<KeyChord> chord_typing(std::uint8_t byte) {
  for (const ByteKey& k : kByteKeys) {
    if (k.byte == byte) return k.chord;
  }
  if (byte < 0x20) return us_ctrl_chord_for(byte);
  return us_key_for_char(byte);
}

}  // namespace

Keystroke key_for_char(std::uint8_t cp437) {
  // 0 and the bytes above 7F have no key of their own (E0 is only the grey-key marker).
  if (cp437 == 0x00 || cp437 >= 0x80) return Keystroke{cp437, 0x00};
  const std::optional<KeyChord> chord = chord_typing(cp437);
  const std::optional<Keystroke> key = chord ? pc_keystroke(*chord) : std::nullopt;
  return key ? *key : Keystroke{cp437, 0x00};
}

std::optional<Keystroke> key_for_name(std::string_view name) {
  Modifiers modifiers;
  std::string_view rest = name;
  bool repeated = false;
  while (strip_modifier(rest, modifiers, repeated)) {
    if (repeated) return std::nullopt;
  }
  const std::optional<KeyChord> chord = named_key(rest, modifiers);
  if (!chord) return std::nullopt;
  return pc_keystroke(*chord);
}

}  // namespace frontends::keyboard
