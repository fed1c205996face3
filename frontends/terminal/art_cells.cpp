// The character-art module found beside the program and its entry called.
#include "frontends/terminal/art_cells.h"

#include "frontends/run/modules.h"

namespace frontends::terminal {

std::unique_ptr<ArtCells> art_cells_from_module(std::string* error) {
  void* entry = run::module_entry(run::modules_folder(), kArtModule, kArtEntry, error);
  if (entry == nullptr) return nullptr;
  return std::unique_ptr<ArtCells>(reinterpret_cast<MakeArtCells>(entry)());
}

}  // namespace frontends::terminal
