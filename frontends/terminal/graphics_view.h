// Mode 12h in the terminal: the ways of showing pixels (kitty graphics, sixel, character art),
// the choice among them, and the size the picture gets in the terminal.
#ifndef FRONTENDS_TERMINAL_GRAPHICS_VIEW_H_
#define FRONTENDS_TERMINAL_GRAPHICS_VIEW_H_

#include <memory>
#include <string>

#include "frontends/terminal/art_cells.h"
#include "frontends/terminal/colour_depth.h"
#include "frontends/terminal/probe.h"
#include "frontends/terminal/tty.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

enum class GraphicsKind { kitty, sixel, blocks };

// The name --graphics takes for `kind`: kitty, sixel, blocks.
const char* graphics_name(GraphicsKind kind);

// The best the terminal has: kitty graphics, then sixel, then character art.
GraphicsKind best_graphics(const Capabilities& caps);

// Why the terminal, as the probe found it, cannot show `kind`, and the ways it can, as one line:
// "--graphics sixel: the terminal does not list sixel in its device attributes; use --graphics
// blocks or auto". Empty when it can. Inside tmux, sixel is tmux's own (a picture passed through
// to the outer terminal lands where tmux does not know), kitty graphics the outer terminal's.
std::string graphics_refusal(GraphicsKind kind, const Capabilities& caps, bool in_tmux);

// Where the picture goes, in cells and in the terminal's pixels.
struct PanePlacement {
  int col = 0;  // the picture's top-left cell, from 0
  int row = 0;
  int cols = 0;  // cells the picture covers
  int rows = 0;
  int scale_down = 1;  // sixel: each output pixel is scale_down x scale_down screen pixels
  // Kitty and sixel: each screen pixel is scale_up x scale_up terminal pixels; kitty's start
  // x_offset and y_offset pixels into the top-left cell, and scale_up is 0 when the pane holds
  // less than the screen, which is then fitted to cols x rows.
  int scale_up = 0;
  int x_offset = 0;
  int y_offset = 0;
  int cell_width = 8;  // the terminal's cell in pixels
  int cell_height = 16;
};

// The most cells character art uses each way: a cell shows at most 2 x 2 of the screen's pixels
// (a quadrant), so more cells would show nothing more and cost memory.
inline constexpr int kMaxArtCols = 320;
inline constexpr int kMaxArtRows = 240;

// The most cells a pane has each way (the size ioctl's limit).
inline constexpr int kMaxPaneCells = 65535;

// The pane as 1 x 1 to kMaxPaneCells x kMaxPaneCells cells.
TtySize usable_size(const TtySize& size);

// Kitty: the largest whole scale that fits the pane (at most 4:1), centred; when the pane holds
// less than the screen, the largest box of cells with the screen's 4:3 shape, from the top-left
// corner. Sixel: the largest whole scale (at most 4:1) that fits above the bottom row (so that it
// never scrolls the terminal) and within the sixel area, otherwise scaled down 2:1, 3:1, ... up to
// 8:1; centred in the pane to the nearest cell, since a sixel image starts at a cell's corner.
// Character art: the largest 4:3 box of cells that fits, at most kMaxArtCols x kMaxArtRows,
// centred; only the cells' shape counts, so inside tmux the pane's size in pixels gives it as
// well (tmux gives the pixels of the terminal outside, or cells of 16 x 32 when it has none).
PanePlacement placement(GraphicsKind kind, const Capabilities& caps, const TtySize& size,
                        bool in_tmux);

class GraphicsView {
 public:
  virtual ~GraphicsView() = default;
  // The bytes that bring the picture in the terminal up to `image` (the 640 x 480 screen);
  // `full`: the terminal shows nothing of it now (first frame, after a clear or a resize).
  virtual std::string frame(const platform::IndexedImage& image, bool full) = 0;
  // The bytes that take the picture away, before text cells are drawn again.
  virtual std::string clear() const { return {}; }
};

// CUP to the cell `row`, `col` (from 0).
std::string cursor_to(int row, int col);

// How character art is drawn: what makes its cells' worker, and the terminal's colours.
struct ArtSettings {
  ArtCellsMaker cells = nullptr;
  ColourDepth colours = ColourDepth::ansi16;
};

// `in_tmux`: graphics protocols go through tmux's passthrough.
std::unique_ptr<GraphicsView> make_graphics_view(GraphicsKind kind, const Capabilities& caps,
                                                 const TtySize& size, bool in_tmux,
                                                 const ArtSettings& art);

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_GRAPHICS_VIEW_H_
