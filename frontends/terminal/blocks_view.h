// Mode 12h as character art: libchafa picks a half block or quadrant and two colours for each
// cell (art_cells.h); only the cells over the pixels that changed are worked out and sent again.
#ifndef FRONTENDS_TERMINAL_BLOCKS_VIEW_H_
#define FRONTENDS_TERMINAL_BLOCKS_VIEW_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/terminal/art_cells.h"
#include "frontends/terminal/graphics_view.h"

namespace frontends::terminal {

// The screen's pixels each cell covers, one axis: cell i's 8 samples are averages over
// [from[8i + k], to[8i + k]) of the screen's pixels, so that every cell is worked out alike
// wherever the changed region starts.
struct ArtSpans {
  std::vector<int> from, to;
};

class BlocksView : public GraphicsView {
 public:
  // The picture covers `placement`'s cells; `make_cells` is called at the first frame.
  BlocksView(const PanePlacement& placement, ArtCellsMaker make_cells);

  // Throws platform::HostStop (status 1) when the cells' worker cannot be made, at every frame.
  std::string frame(const platform::IndexedImage& image, bool full) override;

 private:
  struct CellRect {
    int col, row, cols, rows;
  };
  // The cells over the pixels that differ from the picture shown; all of them when it is unknown.
  CellRect changed_cells(const platform::IndexedImage& image, bool full) const;
  // Works out the cells of `band` with chafa and appends the bytes for those that changed.
  void draw_band(const platform::IndexedImage& image, const CellRect& band, std::string& out);

  ArtCellsMaker make_cells_;
  std::unique_ptr<ArtCells> cells_;
  std::string cells_error_;  // why there are none
  PanePlacement placement_;
  ArtSpans x_spans_, y_spans_;
  platform::IndexedImage shown_image_;  // the picture the cells show, empty when unknown
  std::vector<ArtCell> shown_;          // what the terminal shows
  std::vector<std::uint8_t> rgba_;      // one band's samples
  std::vector<ArtCell> band_;           // one band's cells
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_BLOCKS_VIEW_H_
