// tools/psf_to_cpp.cpp
// Build-time generator: turns the 8 x 16 and 8 x 8 CP437 console fonts into the C++ glyph tables
// and the CP437 -> Unicode map of platform/font_data.h.
//
// Usage: psf_to_cpp OUTPUT.cpp FONT_8X16 FONT_8X8 [DONOR_8X8 CODE...]
// FONT_8X16 must hold 256 glyphs in CP437 order with a Unicode table; that table gives the map.
// FONT_8X8 holds 256 glyphs in CP437 order. Each hex CODE after DONOR_8X8 names a byte whose 8 x 8
// glyph is taken instead from DONOR_8X8, looked up there by the byte's Unicode character: this
// mends an 8 x 8 font of a neighbouring code page where it differs from CP437.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/psf_font.h"

namespace {

constexpr int kGlyphCount = 256;

// Where the font lists several characters for one glyph and the first is not the usual meaning
// of that CP437 byte (the font puts the geometric-shape triangles and square first).
const std::map<int, char32_t> kPreferredCharacter = {
    {0x10, U'\u25BA'}, {0x11, U'\u25C4'}, {0xFE, U'\u25A0'}};

// A failed step; main prints it and the build stops.
struct Failure {
  std::string text;
};

std::vector<std::uint8_t> read_gz(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw Failure{"cannot open " + path};
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 65536> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  int status = 0;
  std::string reason = got < 0 ? gzerror(file, &status) : "";
  gzclose(file);
  if (got < 0) throw Failure{"cannot read " + path + ": " + reason};
  return bytes;
}

tools::PsfFont load_font(const std::string& path, int height, bool needs_table) {
  tools::PsfFont font;
  std::string error;
  if (!tools::parse_psf(read_gz(path), &font, &error)) throw Failure{path + ": " + error};
  if (font.width != 8 || font.height != height) {
    throw Failure{path + ": glyphs are " + std::to_string(font.width) + " x " +
                  std::to_string(font.height) + ", expected 8 x " + std::to_string(height)};
  }
  if (font.glyph_count < kGlyphCount) throw Failure{path + ": fewer than 256 glyphs"};
  if (needs_table && !font.has_unicode_table()) throw Failure{path + ": no Unicode table"};
  return font;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string hex(unsigned value, int digits) {
  std::ostringstream out;
  out << std::uppercase << std::hex;
  out.width(digits);
  out.fill('0');
  out << value;
  return out.str();
}

std::string byte_name(int code) { return "byte " + hex(static_cast<unsigned>(code), 2); }

char32_t choose_character(const tools::PsfFont& font, int code) {
  const auto& listed = font.unicode[static_cast<std::size_t>(code)];
  if (listed.empty()) throw Failure{"no Unicode character listed for " + byte_name(code)};
  auto preferred = kPreferredCharacter.find(code);
  if (preferred == kPreferredCharacter.end()) return listed.front();
  for (char32_t c : listed) {
    if (c == preferred->second) return c;
  }
  throw Failure{byte_name(code) + " does not list U+" + hex(preferred->second, 4)};
}

// Every byte shows a distinct, printable character, so text mapped through the table can never
// carry a control character to a terminal and can be mapped back.
std::vector<char32_t> build_unicode_map(const tools::PsfFont& font) {
  std::vector<char32_t> map;
  std::set<char32_t> seen;
  for (int code = 0; code < kGlyphCount; ++code) {
    char32_t c = choose_character(font, code);
    if (is_control(c)) throw Failure{byte_name(code) + " maps to a control character"};
    if (!seen.insert(c).second) throw Failure{byte_name(code) + " repeats U+" + hex(c, 4)};
    map.push_back(c);
  }
  return map;
}

int find_glyph(const tools::PsfFont& font, char32_t c) {
  for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
    for (char32_t listed : font.unicode[static_cast<std::size_t>(glyph)]) {
      if (listed == c) return glyph;
    }
  }
  return -1;
}

std::vector<std::uint8_t> glyph_table(const tools::PsfFont& font) {
  std::vector<std::uint8_t> table;
  for (int code = 0; code < kGlyphCount; ++code) {
    auto rows = font.glyph(code);
    table.insert(table.end(), rows.begin(), rows.end());
  }
  return table;
}

void mend_glyphs(std::vector<std::uint8_t>& table, const tools::PsfFont& donor,
                 const std::string& donor_path, const std::vector<char32_t>& unicode_map,
                 const std::vector<std::string>& codes) {
  for (const std::string& text : codes) {
    std::size_t end = 0;
    int code = -1;
    try {
      code = std::stoi(text, &end, 16);
    } catch (const std::logic_error&) {
      end = 0;
    }
    if (end != text.size() || code < 0 || code >= kGlyphCount) {
      throw Failure{"bad byte code '" + text + "'"};
    }
    char32_t c = unicode_map[static_cast<std::size_t>(code)];
    int glyph = find_glyph(donor, c);
    if (glyph < 0) throw Failure{donor_path + ": no glyph for U+" + hex(c, 4)};
    auto rows = donor.glyph(glyph);
    std::copy(rows.begin(), rows.end(), table.begin() + code * static_cast<int>(rows.size()));
  }
}

std::string emit_glyphs(const char* name, const std::vector<std::uint8_t>& table, int height) {
  std::ostringstream out;
  out << "const std::array<std::uint8_t, kGlyphCount * " << height << "> " << name << " = {\n";
  for (int code = 0; code < kGlyphCount; ++code) {
    out << "   ";
    for (int row = 0; row < height; ++row) {
      out << " 0x" << hex(table[static_cast<std::size_t>(code * height + row)], 2) << ',';
    }
    out << "  // " << hex(static_cast<unsigned>(code), 2) << '\n';
  }
  out << "};\n\n";
  return out.str();
}

std::string emit_map(const std::vector<char32_t>& map) {
  std::ostringstream out;
  out << "const std::array<char32_t, kGlyphCount> kCp437Unicode = {\n";
  for (int code = 0; code < kGlyphCount; code += 8) {
    out << "   ";
    for (int i = code; i < code + 8; ++i) {
      out << " U'\\U" << hex(map[static_cast<std::size_t>(i)], 8) << "',";
    }
    out << "  // " << hex(static_cast<unsigned>(code), 2) << '\n';
  }
  out << "};\n";
  return out.str();
}

// The whole text is built first and written at the end, so a failed run leaves no half file that
// a later build would take as up to date.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::remove(path.c_str());
    throw Failure{"cannot write " + path};
  }
}

std::string file_name(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

void run(const std::vector<std::string>& args) {
  if (args.size() < 3 || args.size() == 4) {
    throw Failure{"usage: psf_to_cpp OUTPUT.cpp FONT_8X16 FONT_8X8 [DONOR_8X8 CODE...]"};
  }
  tools::PsfFont font16 = load_font(args[1], 16, true);
  tools::PsfFont font8 = load_font(args[2], 8, false);
  std::vector<char32_t> unicode_map = build_unicode_map(font16);
  std::vector<std::uint8_t> glyphs8 = glyph_table(font8);
  if (args.size() > 4) {
    tools::PsfFont donor = load_font(args[3], 8, true);
    mend_glyphs(glyphs8, donor, args[3], unicode_map, {args.begin() + 4, args.end()});
  }
  std::string text =
      "// Generated at build time by tools/psf_to_cpp from " + file_name(args[1]) + " and " +
      file_name(args[2]) +
      (args.size() > 4 ? " (some glyphs from " + file_name(args[3]) + ")" : "") +
      ". Do not edit.\n#include \"platform/font_data.h\"\n\nnamespace platform {\n\n" +
      emit_glyphs("kGlyphs8x16", glyph_table(font16), 16) + emit_glyphs("kGlyphs8x8", glyphs8, 8) +
      emit_map(unicode_map) + "\n}  // namespace platform\n";
  write_file(args[0], text);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Failure& failure) {
    std::cerr << "psf_to_cpp: " << failure.text << '\n';
    return 1;
  }
  return 0;
}
