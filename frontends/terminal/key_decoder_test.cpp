// Key bytes as real terminals send them (xterm, kitty with flags 1, tmux) and the PC keystrokes
// they must become.
#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace frontends::terminal {
namespace {

using platform::Keystroke;
using Keys = std::vector<keyboard::KeyInput>;

Keys decode(std::string_view bytes, bool settle = true) {
  KeyDecoder d;
  Keys out;
  d.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &out);
  if (settle) d.time_passed(&out);
  return out;
}

// Keystrokes as char/scan pairs, the Pause as "pause".
std::string show(const Keys& keys) {
  std::string s;
  char text[8];
  for (const keyboard::KeyInput& key : keys) {
    const auto* k = std::get_if<Keystroke>(&key);
    if (k == nullptr) {
      s += "pause ";
      continue;
    }
    std::snprintf(text, sizeof text, "%02X/%02X ", k->char_code, k->scan_code);
    s += text;
  }
  return s;
}

struct Row {
  const char* what;
  std::string_view bytes;
  const char* keys;  // char/scan pairs
};

TEST(KeyDecoder, DecodesTerminalSequencesToPcKeystrokes) {
  const Row rows[] = {
      {"letter", "a", "61/1E "},
      {"capital", "Q", "51/10 "},
      {"digit and shifted digit", "1!", "31/02 21/02 "},
      {"space", " ", "20/39 "},
      {"Enter", "\r", "0D/1C "},
      {"Ctrl+Enter (Ctrl+J)", "\n", "0A/1C "},
      {"Tab", "\t", "09/0F "},
      {"Backspace (DEL)", "\x7f", "08/0E "},
      {"Ctrl+H", "\x08", "08/23 "},
      {"Ctrl+A", "\x01", "01/1E "},
      {"Ctrl+C", "\x03", "03/2E "},
      {"Ctrl+T", "\x14", "14/14 "},
      {"NUL is Ctrl+@ (Ctrl+2; legacy terminals send it for Ctrl+Space too)",
       std::string_view("\0", 1), "00/03 "},
      {"Esc alone", "\x1b", "1B/01 "},
      {"Up", "\x1b[A", "E0/48 "},
      {"Down", "\x1b[B", "E0/50 "},
      {"Right", "\x1b[C", "E0/4D "},
      {"Left", "\x1b[D", "E0/4B "},
      {"Left in application mode", "\x1bOD", "E0/4B "},
      {"Home (xterm)", "\x1b[H", "E0/47 "},
      {"End (xterm)", "\x1b[F", "E0/4F "},
      {"Home, End (tmux)", "\x1b[1~\x1b[4~", "E0/47 E0/4F "},
      {"Home, End (rxvt)", "\x1b[7~\x1b[8~", "E0/47 E0/4F "},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "E0/52 E0/53 E0/49 E0/51 "},
      {"F1-F4 (SS3)", "\x1bOP\x1bOQ\x1bOR\x1bOS", "00/3B 00/3C 00/3D 00/3E "},
      {"F1 (kitty)", "\x1b[P", "00/3B "},
      {"F5 F10", "\x1b[15~\x1b[21~", "00/3F 00/44 "},
      {"F11 F12", "\x1b[23~\x1b[24~", "00/85 00/86 "},
      {"Shift+F1 Ctrl+F1 Alt+F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", "00/54 00/5E 00/68 "},
      {"Shift+F12 Ctrl+F11 Alt+F12", "\x1b[24;2~\x1b[23;5~\x1b[24;3~", "00/88 00/89 00/8C "},
      {"Ctrl+Left Ctrl+Right", "\x1b[1;5D\x1b[1;5C", "E0/73 E0/74 "},
      {"Ctrl+End Ctrl+Home", "\x1b[1;5F\x1b[1;5H", "E0/75 E0/77 "},
      {"Ctrl+PgUp Ctrl+PgDn", "\x1b[5;5~\x1b[6;5~", "E0/84 E0/76 "},
      {"Alt+Up", "\x1b[1;3A", "00/98 "},
      {"Alt+x (ESC prefix)", "\x1bx", "00/2D "},
      {"Alt+1 Alt+0 Alt+= (ESC prefix)",
       "\x1b"
       "1\x1b"
       "0\x1b=",
       "00/78 00/81 00/83 "},
      {"Shift+Tab", "\x1b[Z", "00/0F "},
      {"kitty Esc", "\x1b[27u", "1B/01 "},
      {"kitty Alt+a", "\x1b[97;3u", "00/1E "},
      {"kitty Ctrl+c", "\x1b[99;5u", "03/2E "},
      {"kitty Ctrl+Enter", "\x1b[13;5u", "0A/1C "},
      {"kitty Ctrl+Backspace", "\x1b[127;5u", "7F/0E "},
      {"kitty Shift+Tab", "\x1b[9;2u", "00/0F "},
      {"kitty Ctrl+h", "\x1b[104;5u", "08/23 "},
      {"kitty Ctrl+Pause is Ctrl+Break", "\x1b[57362;5u", "00/00 "},
      {"kitty Pause alone is the Pause", "\x1b[57362u", "pause "},
      {"kitty Shift+Pause too, before a key", "\x1b[57362;2ux", "pause 78/2D "},
      {"kitty lock bits ignored", "\x1b[97;67u", "00/1E "},  // Alt + Caps Lock
      {"xterm modifyOtherKeys Ctrl+Enter", "\x1b[27;5;13~", "0A/1C "},
      {"xterm modifyOtherKeys Alt+a", "\x1b[27;3;97~", "00/1E "},
      {"UTF-8 to CP437", "\xc3\xa9\xe2\x96\x91", "82/00 B0/00 "},
      {"UTF-8 not in CP437", "\xe2\x82\xac", ""},
      {"unknown CSI dropped", "\x1b[99~x", "78/2D "},
      {"reply dropped", "\x1b[?62;4cx", "78/2D "},
      {"DCS reply dropped", "\x1bP>|XTerm(379)\x1b\\x", "78/2D "},
      {"kitty APC reply dropped", "\x1b_Gi=31;OK\x1b\\x", "78/2D "},
      {"overlong CSI dropped whole",
       std::string_view("\x1b["
                        "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;"
                        "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;"
                        "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;"
                        "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;Ax"),
       "78/2D "},
      {"sequence cut by a control byte", "\x1b[1;\ra", "0D/1C 61/1E "},
      {"broken UTF-8 restarts", "\xc3x", "78/2D "},
      {"overlong UTF-8 (of U+00E9) dropped", "\xe0\x83\xa9x", "78/2D "},
      {"UTF-16 surrogate dropped", "\xed\xa0\x80x", "78/2D "},
      {"four-byte UTF-8 not in CP437", "\xf0\x9f\x98\x80x", "78/2D "},
      {"control code glyphs are not control codes", "\xe2\x99\xa5\xe2\x99\xaa\xe2\x8c\x82", ""},
      {"Esc Esc", "\x1b\x1b", "1B/01 1B/01 "},
      // Chords as the keyboard BIOS gives them, the same as on the other screens.
      {"kitty Ctrl+Space", "\x1b[32;5u", "20/39 "},
      {"xterm modifyOtherKeys Ctrl+Space", "\x1b[27;5;32~", "20/39 "},
      {"Alt+Space (ESC prefix)", "\x1b ", "20/39 "},
      {"kitty Alt+Space", "\x1b[32;3u", "20/39 "},
      {"Alt+Shift+1 is Alt+1 (ESC prefix)", "\x1b!", "00/78 "},
      {"Alt+Shift+[ is Alt+[ (ESC prefix)", "\x1b{", "00/1A "},
      {"Ctrl+Alt+a is Alt+a (ESC prefix)", "\x1b\x01", "00/1E "},
      {"Ctrl+Alt+Enter is Alt+Enter (ESC prefix)", "\x1b\n", "00/1C "},
      {"Alt+Backspace (ESC prefix, DEL and BS)", "\x1b\x7f\x1b\x08", "00/0E 00/0E "},
      {"Alt+Tab, Alt+Enter (ESC prefix)", "\x1b\t\x1b\r", "00/A5 00/1C "},
      {"Ctrl+Alt+Del gives no keystroke", "\x1b[3;7~", ""},
      {"Ctrl+Alt+Left is Alt+Left", "\x1b[1;7D", "00/9B "},
      {"Shift+Ctrl+F1 is Ctrl+F1", "\x1b[1;6P", "00/5E "},
      {"keypad Enter in application mode is grey Enter", "\x1bOM", "0D/E0 "},
      {"kitty Shift+Enter", "\x1b[13;2u", "0D/1C "},
      {"kitty Ctrl+Shift+2 is Ctrl+2", "\x1b[64;5u", "00/03 "},
  };
  for (const Row& r : rows) EXPECT_EQ(r.keys, show(decode(r.bytes))) << r.what;
}

// Whatever the terminal answers (to this program's queries or to another's) is never typed.
TEST(KeyDecoder, RepliesAreNeverTyped) {
  const Row rows[] = {
      {"cursor position report", "\x1b[12;40R", ""},
      {"cursor position report, extended", "\x1b[?12;40;1R", ""},
      {"device attributes", "\x1b[?62;4c", ""},
      {"device attributes, 8-bit", "\x9b?62;4c", ""},
      {"secondary device attributes", "\x1b[>41;379;0c", ""},
      {"cell size", "\x1b[6;17;8t", ""},
      {"text area size", "\x1b[8;25;80t", ""},
      {"sixel area", "\x1b[?2;0;640;480S", ""},
      {"kitty keyboard flags", "\x1b[?1u", ""},
      {"kitty graphics", "\x1b_Gi=31;OK\x1b\\", ""},
      {"kitty graphics, 8-bit", "\x9fGi=31;OK\x9c", ""},
      {"mode report (DECRQM)", "\x1b[?2026;2$y", ""},
      {"ANSI mode report", "\x1b[4;1$y", ""},
      {"terminal version (XTVERSION)", "\x1bP>|XTerm(379)\x1b\\", ""},
      {"setting report, 8-bit (DECRQSS)", "\x90\x31$r0m\x9c", ""},
      {"colour report (OSC) to BEL", "\x1b]11;rgb:0000/0000/0000\x07", ""},
      {"colour report (OSC) to ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\", ""},
      {"keys around replies are typed", "a\x1b[12;40Rb\x9b?1;2cc", "61/1E 62/30 63/2E "},
  };
  for (const Row& r : rows) EXPECT_EQ(r.keys, show(decode(r.bytes))) << r.what;
}

// Kitty reports the keypad's keys by private-use codes: the digits and the point with Num Lock
// on, the cursor keys they also are with it off.
TEST(KeyDecoder, KittyKeypadCodesAreTheKeypadsKeys) {
  const Row rows[] = {
      {"KP_0 KP_5 KP_9", "\x1b[57399u\x1b[57404u\x1b[57408u", "30/52 35/4C 39/49 "},
      {"KP_DECIMAL", "\x1b[57409u", "2E/53 "},
      {"KP_DIVIDE KP_MULTIPLY", "\x1b[57410u\x1b[57411u", "2F/E0 2A/37 "},
      {"KP_SUBTRACT KP_ADD", "\x1b[57412u\x1b[57413u", "2D/4A 2B/4E "},
      {"KP_ENTER", "\x1b[57414u", "0D/E0 "},
      {"KP_LEFT KP_RIGHT KP_UP KP_DOWN", "\x1b[57417u\x1b[57418u\x1b[57419u\x1b[57420u",
       "00/4B 00/4D 00/48 00/50 "},
      {"KP_PAGE_UP KP_PAGE_DOWN", "\x1b[57421u\x1b[57422u", "00/49 00/51 "},
      {"KP_HOME KP_END", "\x1b[57423u\x1b[57424u", "00/47 00/4F "},
      {"KP_INSERT KP_DELETE", "\x1b[57425u\x1b[57426u", "00/52 00/53 "},
      {"Ctrl+KP_ENTER, Ctrl+KP_HOME", "\x1b[57414;5u\x1b[57423;5u", "0A/E0 00/77 "},
      {"Num Lock bit ignored", "\x1b[57400;129u", "31/4F "},
      {"KP_EQUAL, KP_SEPARATOR: no PC key", "\x1b[57415u\x1b[57416u", ""},
      {"past KP_BEGIN: no key", "\x1b[57428u", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(r.keys, show(decode(r.bytes))) << r.what;
}

// ESC O and ESC P start SS3 and DCS, but they are also Alt+Shift+O and Alt+Shift+P: alone when
// the time passes, or before a byte that cannot go on with the sequence.
TEST(KeyDecoder, IntroducersAloneAreAltKeys) {
  const Row rows[] = {
      {"Alt+Shift+O alone", "\x1bO", "00/18 "},
      {"Alt+Shift+P alone", "\x1bP", "00/19 "},
      {"Alt+[ alone", "\x1b[", "00/1A "},
      {"Alt+] alone", "\x1b]", "00/1B "},
      {"Alt+Shift+O, Enter", "\x1bO\r", "00/18 0D/1C "},
      {"Alt+Shift+O, 1", "\x1bO1", "00/18 31/02 "},
      {"Alt+Shift+O, Alt+x", "\x1bO\x1bx", "00/18 00/2D "},
      {"Alt+Shift+P, Enter", "\x1bP\r", "00/19 0D/1C "},
      {"Alt+Shift+P, Alt+x", "\x1bP\x1bx", "00/19 00/2D "},
      {"Alt+Shift+P, Esc", "\x1bP\x1b", "00/19 1B/01 "},
      {"SS3 F1 is still F1", "\x1bOP", "00/3B "},
  };
  for (const Row& r : rows) EXPECT_EQ(r.keys, show(decode(r.bytes))) << r.what;
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  const std::vector<std::vector<std::string_view>> rows = {
      {"\x1b", "[1", ";5", "D"},       // Ctrl+Left: E0/73
      {"\xe2", "\x96", "\x91"},        // U+2591: B0
      {"\xc3", "\xa9", "\x1b[", "A"},  // e acute, then Up
  };
  const std::string_view keys[] = {"E0/73 ", "B0/00 ", "82/00 E0/48 "};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    KeyDecoder d;
    Keys out;
    for (std::string_view p : rows[i]) {
      d.feed(std::span(reinterpret_cast<const std::uint8_t*>(p.data()), p.size()), &out);
    }
    EXPECT_EQ(keys[i], show(out)) << "row " << i;
    EXPECT_FALSE(d.waiting()) << "row " << i;
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder d;
  Keys out;
  const std::uint8_t esc = 0x1B;
  d.feed(std::span(&esc, 1), &out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.waiting());
  d.time_passed(&out);
  EXPECT_EQ("1B/01 ", show(out));
  EXPECT_FALSE(d.waiting());
  // An unfinished sequence is dropped when the time passes, not typed.
  out.clear();
  EXPECT_EQ("", show(decode("\x1b[1;5")));
}

}  // namespace
}  // namespace frontends::terminal
