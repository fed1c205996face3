// Mode 12h as character art: each cell shows 2 x 2 blocks of the picture, shrunk with their lit
// pixels kept (lit_shrink.h), as a quadrant glyph and two colours in the terminal's colour depth
// (quadrant_cells.h, libchafa in the module). After the first frame only the cells over the
// changed tiles of the picture are worked out again, and only those that changed are sent.
#ifndef FRONTENDS_TERMINAL_BLOCKS_VIEW_H_
#define FRONTENDS_TERMINAL_BLOCKS_VIEW_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/quadrant_cells.h"

namespace frontends::terminal {

class BlocksView : public GraphicsView {
 public:
  // The picture covers `placement`'s cells; `art.cells` is called at the first frame.
  BlocksView(const PanePlacement& placement, const ArtSettings& art);

  // Throws platform::HostStop (status 1) when the cells' worker cannot be made, at every frame.
  std::string frame(const platform::IndexedImage& image, bool full) override;

 private:
  // Marks the cells over the pixels that may differ from the picture shown: all of them when it
  // is unknown, else those over its changed tiles.
  void mark_changed(const platform::IndexedImage& image, bool full);
  // The marked cells' places (in reading order) and keys, the marks taken away.
  void take_marked(const platform::IndexedImage& image);
  // The bytes for the cells taken whose glyph or colours changed.
  void append_changed(std::string& out);

  ArtSettings art_;
  std::optional<QuadrantCells> cells_;
  std::string cells_error_;  // why there are none
  PanePlacement placement_;
  std::vector<int> x_edges_, y_edges_;      // the quadrants' edges in the picture's pixels
  platform::IndexedImage shown_image_;      // the picture the cells show, empty when unknown
  std::vector<TermCell> shown_;             // what the terminal shows, cell by cell
  std::vector<std::uint8_t> marked_;        // the cells to work out again
  int marked_top_ = 0, marked_bottom_ = 0;  // the rows that hold them
  std::vector<std::size_t> places_;         // the cells taken, in reading order
  std::vector<QuadrantKey> keys_;           // and their keys
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_BLOCKS_VIEW_H_
