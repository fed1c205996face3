// Character art's cells by libchafa: a half block, quadrant, space or solid block and two exact
// colours for each cell, on one thread. Linked into the character-art module (and the tests).
#ifndef FRONTENDS_TERMINAL_CHAFA_CELLS_H_
#define FRONTENDS_TERMINAL_CHAFA_CELLS_H_

#include <memory>
#include <string>

#include "frontends/terminal/art_cells.h"

namespace frontends::terminal {

// An ArtCellsMaker; it always makes one.
std::unique_ptr<ArtCells> make_chafa_cells(std::string* error);

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_CHAFA_CELLS_H_
