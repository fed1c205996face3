// The changed tiles' cells marked, their quadrants shrunk and looked up, the changed ones sent.
#include "frontends/terminal/blocks_view.h"

#include <algorithm>

#include "frontends/keyboard/utf8.h"
#include "frontends/picture/damage.h"
#include "frontends/picture/lit_shrink.h"
#include "platform/display.h"
#include "platform/host.h"

namespace frontends::terminal {
namespace {

// The picture is compared in tiles of this many pixels each way: a few cells each at the pane
// sizes character art has, so that a frame works out little more than the cells that changed.
constexpr int kTilePixels = 16;

// Cells are numbered row by row: with 66 columns, row 1, column 2 is 68. Given the row count and
// column 0, it yields the number of cells, as the constructor uses it.
std::size_t place(int row, int col, int cols) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
         static_cast<std::size_t>(col);
}

}  // namespace

// The edges divide the screen into two blocks per cell each way, so halving a block's number gives
// its cell, and cell n covers blocks 2n and 2n + 1.
BlocksView::BlocksView(const PanePlacement& placement, const ArtSettings& art)
    : art_(art),
      placement_(placement),
      x_edges_(picture::block_edges(2 * placement.cols, platform::kScreenWidth)),
      y_edges_(picture::block_edges(2 * placement.rows, platform::kScreenHeight)),
      marked_(place(placement.rows, 0, placement.cols)) {}

std::string BlocksView::frame(const platform::IndexedImage& image, bool full) {
  // The maker is asked only while there is neither a worker nor a reason for its absence, so a
  // recorded failure is thrown again at later frames without another attempt.
  if (!cells_ && cells_error_.empty()) {
    std::unique_ptr<ArtCells> worker = art_.cells(&cells_error_);
    if (worker) cells_.emplace(std::move(worker), art_.colours);
  }
  if (!cells_) throw platform::HostStop{1, "rings: cannot draw character art: " + cells_error_};
  // Nothing is shown before the first frame, so the sizes differ and that frame is a full one even
  // when the caller passes false.
  if (full || shown_.size() != marked_.size()) {
    shown_.assign(marked_.size(), TermCell{});  // no glyph: unknown
    full = true;
  }
  mark_changed(image, full);
  // Replaced only after mark_changed, which needs the previous picture to compare with.
  shown_image_ = image;
  take_marked(image);
  // The keys must be learnt before append_changed looks each one up.
  cells_->learn(keys_, image.palette);
  std::string cells;
  append_changed(cells);
  if (cells.empty()) return {};
  // Mode 2026 asks the terminal to present the update as a whole. The reset before its end matches
  // append_changed, which starts each frame with no colour assumed.
  return "\x1b[?2026h" + cells + "\x1b[0m\x1b[?2026l";
}

void BlocksView::mark_changed(const platform::IndexedImage& image, bool full) {
  const int cols = placement_.cols;
  if (full || picture::needs_full_frame(shown_image_, image)) {
    std::fill(marked_.begin(), marked_.end(), std::uint8_t{1});
    marked_top_ = 0;
    marked_bottom_ = placement_.rows;
    return;
  }
  // An empty range to begin with: without changed tiles the top stays below the bottom and
  // take_marked visits no row.
  marked_top_ = placement_.rows;
  marked_bottom_ = 0;
  for (const picture::PixelRect& tiles :
       picture::join_rows(picture::changed_tiles(shown_image_, image, kTilePixels, kTilePixels))) {
    // The last pixel inside the rectangle picks the last cell, so a rectangle ending on a cell's
    // edge leaves the next cell alone. Blocks 5 to 8 give left 2 and right 5, which is exclusive:
    // cells 2, 3 and 4.
    const int left = picture::block_of(x_edges_, tiles.x) / 2;
    const int right = picture::block_of(x_edges_, tiles.x + tiles.width - 1) / 2 + 1;
    const int top = picture::block_of(y_edges_, tiles.y) / 2;
    const int bottom = picture::block_of(y_edges_, tiles.y + tiles.height - 1) / 2 + 1;
    for (int row = top; row < bottom; ++row) {
      std::fill(marked_.begin() + static_cast<std::ptrdiff_t>(place(row, left, cols)),
                marked_.begin() + static_cast<std::ptrdiff_t>(place(row, right, cols)),
                std::uint8_t{1});
    }
    marked_top_ = std::min(marked_top_, top);
    marked_bottom_ = std::max(marked_bottom_, bottom);
  }
}

void BlocksView::take_marked(const platform::IndexedImage& image) {
  places_.clear();
  keys_.clear();
  const auto quadrant = [&](int qx, int qy) {
    const auto x = static_cast<std::size_t>(qx), y = static_cast<std::size_t>(qy);
    return picture::lit_colour(image, {x_edges_[x], y_edges_[y], x_edges_[x + 1] - x_edges_[x],
                                       y_edges_[y + 1] - y_edges_[y]});
  };
  for (int row = marked_top_; row < marked_bottom_; ++row) {
    for (int col = 0; col < placement_.cols; ++col) {
      const std::size_t at = place(row, col, placement_.cols);
      if (marked_[at] == 0) continue;
      // Clearing the mark here leaves none behind for the next frame.
      marked_[at] = 0;
      places_.push_back(at);
      keys_.push_back(quadrant_key(quadrant(2 * col, 2 * row), quadrant(2 * col + 1, 2 * row),
                                   quadrant(2 * col, 2 * row + 1),
                                   quadrant(2 * col + 1, 2 * row + 1)));
    }
  }
}

void BlocksView::append_changed(std::string& out) {
  const auto cols = static_cast<std::size_t>(placement_.cols);
  std::optional<std::uint32_t> fg, bg;  // the colours set in this frame
  // One past the last cell matches no place, so the first cell sent always gets a cursor move.
  std::size_t cursor = shown_.size();   // the cell the terminal's cursor is on, when known
  for (std::size_t n = 0; n < places_.size(); ++n) {
    const std::size_t at = places_[n];
    const TermCell& cell = cells_->at(keys_[n]);
    if (shown_[at] == cell) continue;
    // Neighbours in a row need no move, as the glyph before advanced the cursor. With 66 columns,
    // cell 66 follows 65 in number but starts a new row, so it needs one.
    if (at != cursor || at % cols == 0) {
      out += cursor_to(placement_.row + static_cast<int>(at / cols),
                       placement_.col + static_cast<int>(at % cols));
    }
    // A blank shows only its background, a full block only its foreground.
    const bool set_fg = cell.ch != U' ' && fg != cell.fg;
    const bool set_bg = cell.ch != U'█' && bg != cell.bg;
    append_colours(out, art_.colours, set_fg ? std::optional(cell.fg) : std::nullopt,
                   set_bg ? std::optional(cell.bg) : std::nullopt);
    // Only colours really sent are remembered. Recording a blank's unsent foreground would make a
    // later glyph skip a colour the terminal never received.
    if (set_fg) fg = cell.fg;
    if (set_bg) bg = cell.bg;
    keyboard::append_utf8(out, cell.ch);
    shown_[at] = cell;
    cursor = at + 1;
  }
}

}  // namespace frontends::terminal
