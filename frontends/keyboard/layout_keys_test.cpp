// The layout's letter under Ctrl and the control glyphs, key by key.
#include "frontends/keyboard/layout_keys.h"

#include <gtest/gtest.h>

namespace frontends::keyboard {
namespace {

using platform::Keystroke;

// Starts from the table's Ctrl keystroke for a key, lets layout_letter apply the layout's
// character, and compares the result; a second table tests is_control_glyph around its limits. On
// the Y key the table gives 19/15, and a layout with z there turns it into 1A/15.
TEST(LayoutKeysTest, CtrlTakesTheLayoutsLetterOnLetterKeysOnly) {
  const struct {
    const char* name;
    PcKey key;
    char32_t letter;
    Keystroke typed;
  } cases[] = {
      {"US Ctrl+C", PcKey::c, U'c', {0x03, 0x2E}},
      {"German Ctrl+Z on the Y key", PcKey::y, U'z', {0x1A, 0x15}},
      {"French Ctrl+A on the Q key, shifted", PcKey::q, U'A', {0x01, 0x10}},
      {"Ctrl+Z on the Z key, shifted", PcKey::z, U'Z', {0x1A, 0x2C}},
      {"a letter key with no letter on it keeps the table's code", PcKey::a, U'1', {0x01, 0x1E}},
      {"a letter key with a letter outside ASCII", PcKey::q, U'\u00E9', {0x11, 0x10}},
      {"the next characters after Z and z are no letters", PcKey::w, U'[', {0x17, 0x11}},
      {"and after z", PcKey::w, U'{', {0x17, 0x11}},
      {"before A", PcKey::w, U'@', {0x17, 0x11}},
      {"before a", PcKey::w, U'`', {0x17, 0x11}},
      {"a letter on a key that is no letter key", PcKey::left_bracket, U'u', {0x1B, 0x1A}},
      {"Ctrl+Enter", PcKey::enter, U'a', {0x0A, 0x1C}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dereferenced unchecked, so a key added to the cases must have a Ctrl keystroke; digit1, for
    // one, has none.
    const Keystroke ctrl_form = *pc_keystroke(c.key, Modifiers{.ctrl = true});
    EXPECT_EQ(layout_letter(c.key, ctrl_form, c.letter), c.typed);
  }
}

TEST(LayoutKeysTest, TheControlCodesAndDelAreGlyphsOnly) {
  // The neighbours 1F and 20, and 7E, 7F and 80, fix both edges of the control range and the
  // single code 7F.
  const struct {
    std::uint8_t byte;
    bool control_glyph;
  } cases[] = {
      {0x00, true},  {0x03, true},  {0x0D, true},  {0x1B, true},  {0x1F, true},  {0x7F, true},
      {0x20, false}, {0x41, false}, {0x7E, false}, {0x80, false}, {0xB0, false}, {0xFF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(is_control_glyph(c.byte), c.control_glyph);
  }
}

}  // namespace
}  // namespace frontends::keyboard
