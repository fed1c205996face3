// The character-art module (character-art.so): libchafa's cells behind the one entry the program
// looks up (art_cells.h). Everything else in the module is local to it.
#include <type_traits>

#include "frontends/terminal/art_cells.h"
#include "frontends/terminal/chafa_cells.h"

extern "C" __attribute__((visibility("default"))) frontends::terminal::ArtCells*
rings_make_art_cells() {
  std::string unused;
  return frontends::terminal::make_chafa_cells(&unused).release();
}
static_assert(std::is_same_v<decltype(&rings_make_art_cells), frontends::terminal::MakeArtCells>);
