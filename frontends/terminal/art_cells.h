// Character art's cells worked out from the picture's samples, by libchafa in the character-art
// module (chafa_cells.cpp, character_art_module.cpp): the program links no libchafa, and a run
// loads it, and GLib with it, only when it draws character art.
#ifndef FRONTENDS_TERMINAL_ART_CELLS_H_
#define FRONTENDS_TERMINAL_ART_CELLS_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace frontends::terminal {

struct ArtCell {
  char32_t ch = ' ';
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
};

// chafa works out a cell from kArtSamples x kArtSamples samples.
inline constexpr int kArtSamples = 8;

class ArtCells {
 public:
  virtual ~ArtCells() = default;
  // The cols x rows cells (row by row, into `out`) of `rgba`: (cols x rows) x kArtSamples^2
  // samples of 4 bytes, row by row.
  virtual void cells(std::span<const std::uint8_t> rgba, int cols, int rows,
                     std::span<ArtCell> out) = 0;
};

// Makes the cells' worker, or gives nullptr with the reason in `*error`.
using ArtCellsMaker = std::unique_ptr<ArtCells> (*)(std::string* error);

// The character-art module's worker, the module loaded on the first call.
std::unique_ptr<ArtCells> art_cells_from_module(std::string* error);

// The module's file and its one entry, of type MakeArtCells.
inline constexpr const char* kArtModule = "character-art.so";
inline constexpr const char* kArtEntry = "rings_make_art_cells";
using MakeArtCells = ArtCells* (*)();

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_ART_CELLS_H_
