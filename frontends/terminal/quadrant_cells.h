// Character art's cells by their four quadrants: a cell shows 2 x 2 blocks of the picture, each
// the colour of one palette entry, so 16^4 cells are all a picture can need. libchafa (ArtCells)
// picks the glyph and the two colours of each once, in the terminal's colour depth, and they are
// kept for the run.
#ifndef FRONTENDS_TERMINAL_QUADRANT_CELLS_H_
#define FRONTENDS_TERMINAL_QUADRANT_CELLS_H_

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontends/terminal/art_cells.h"
#include "frontends/terminal/colour_depth.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

// The palette entries of a cell's quadrants: top left, top right, bottom left, bottom right, 4
// bits each from the lowest.
using QuadrantKey = std::uint16_t;
inline QuadrantKey quadrant_key(std::uint8_t top_left, std::uint8_t top_right,
                                std::uint8_t bottom_left, std::uint8_t bottom_right) {
  return static_cast<QuadrantKey>((top_left & 15) | (top_right & 15) << 4 |
                                  (bottom_left & 15) << 8 | (bottom_right & 15) << 12);
}

// A cell as the terminal is told to show it: a glyph, and two colour numbers of the depth. A
// blank's foreground is its background and a full block's background its foreground, so cells
// that look alike are equal; with 16 colours a bright colour is a foreground where it can be.
struct TermCell {
  char32_t ch = 0;
  std::uint32_t fg = 0;
  std::uint32_t bg = 0;
  friend bool operator==(const TermCell&, const TermCell&) = default;
};

class QuadrantCells {
 public:
  QuadrantCells(std::unique_ptr<ArtCells> worker, ColourDepth depth)
      : worker_(std::move(worker)), depth_(depth) {}

  // Makes every key of `keys` known, asking the worker for those not known yet (1,024 at a time).
  // The palette (16 entries) gives the quadrants' colours; another palette than the last one's
  // forgets every cell.
  void learn(std::span<const QuadrantKey> keys, const std::vector<platform::Rgb8>& palette);
  // REQUIRES: `key` learnt since the palette last changed.
  const TermCell& at(QuadrantKey key) const { return cells_.at(key); }

 private:
  // One call to the worker for `keys`, at most 1,024 of them.
  void work_out(std::span<const QuadrantKey> keys);
  // The cell for the worker's glyph and colours, in the depth.
  TermCell term_cell(const ArtCell& art) const;

  std::unique_ptr<ArtCells> worker_;
  ColourDepth depth_;
  std::vector<platform::Rgb8> palette_;
  std::unordered_map<QuadrantKey, TermCell> cells_;
  std::vector<QuadrantKey> unknown_;  // of one call to learn
  std::vector<std::uint8_t> rgba_;    // a batch's samples
  std::vector<ArtCell> art_;          // and the worker's cells for them
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_QUADRANT_CELLS_H_
