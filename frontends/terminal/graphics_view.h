// Mode 12h in the terminal: the ways of showing pixels (kitty graphics, sixel, character art),
// the choice among them, and the size the picture gets in the terminal.
#ifndef FRONTENDS_TERMINAL_GRAPHICS_VIEW_H_
#define FRONTENDS_TERMINAL_GRAPHICS_VIEW_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/terminal/probe.h"
#include "frontends/terminal/tty.h"
#include "platform/indexed_image.h"

namespace terminal {

enum class GraphicsKind { kitty, sixel, blocks };

// "kitty", "sixel" or "blocks"; nothing for any other name.
std::optional<GraphicsKind> graphics_kind(std::string_view name);
// The best the terminal has: kitty graphics, then sixel, then character art.
GraphicsKind best_graphics(const Capabilities& caps);

// Where the picture goes, in cells and in the terminal's pixels.
struct Placement {
  int cols = 0;  // cells the picture covers, from the top-left corner
  int rows = 0;
  int scale_down = 1;  // sixel: each output pixel is scale_down x scale_down screen pixels
  int cell_width = 8;  // the terminal's cell in pixels
  int cell_height = 16;
};

// The largest box of cells with the screen's 4:3 shape that fits cols x rows (sixel: above the
// bottom row, so that the picture never scrolls the terminal, and within the sixel area).
Placement placement(GraphicsKind kind, const Capabilities& caps, const TtySize& size, bool in_tmux);

// The terminal's cell size in pixels: as the terminal reported it, else from the window's pixel
// size, else 8 x 16. Inside tmux only the reported size counts (tmux makes up its pixel sizes).
void cell_size(const Capabilities& caps, const TtySize& size, bool in_tmux, int* width,
               int* height);

class GraphicsView {
 public:
  virtual ~GraphicsView() = default;
  // The bytes that bring the picture in the terminal up to `image` (the 640 x 480 screen);
  // `full`: the terminal shows nothing of it now (first frame, after a clear or a resize).
  virtual std::string frame(const platform::IndexedImage& image, bool full) = 0;
  // The bytes that take the picture away, before text cells are drawn again.
  virtual std::string clear() const { return {}; }
};

// `in_tmux`: graphics protocols go through tmux's passthrough.
std::unique_ptr<GraphicsView> make_graphics_view(GraphicsKind kind, const Capabilities& caps,
                                                 const TtySize& size, bool in_tmux);

}  // namespace terminal

#endif  // FRONTENDS_TERMINAL_GRAPHICS_VIEW_H_
