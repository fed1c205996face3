// Character art: the cells the terminal ends up with after frames of only the changed cells are
// those of a whole picture drawn afresh, and a change reaches only the cells around it.
#include "frontends/terminal/blocks_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "frontends/terminal/chafa_cells.h"
#include "frontends/terminal/image_check_test.h"
#include "platform/host.h"

namespace frontends::terminal {
namespace {

using Cell = std::tuple<std::string, std::string, std::string>;  // glyph, fg SGR, bg SGR
using Grid = std::map<std::pair<int, int>, Cell>;

// Plays the bytes a view sends onto `grid`: cursor moves, colours and glyphs.
void play(const std::string& bytes, Grid& grid) {
  int row = 0, col = 0;
  std::string fg, bg;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\x1b') {
      const std::size_t end = bytes.find_first_of("HmhlH", i + 2);
      const std::string params = bytes.substr(i + 2, end - i - 2);
      if (bytes[end] == 'H') {
        row = std::stoi(params) - 1;
        col = std::stoi(params.substr(params.find(';') + 1)) - 1;
      } else if (bytes[end] == 'm' && params.starts_with("38")) {
        fg = params;
      } else if (bytes[end] == 'm' && params.starts_with("48")) {
        bg = params;
      }
      i = end + 1;
      continue;
    }
    std::size_t n = 1;
    while (i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) ++n;
    grid[{row, col++}] = {bytes.substr(i, n), fg, bg};
    i += n;
  }
}

TEST(BlocksView, ChangedCellsEndAsAWholeFreshPicture) {
  const PanePlacement p =
      placement(GraphicsKind::blocks, Capabilities{}, TtySize{80, 25, 0, 0}, false);
  BlocksView view(p, make_chafa_cells);
  platform::IndexedImage image = stripes(640, 480);
  Grid shown;
  play(view.frame(image, true), shown);
  EXPECT_EQ(static_cast<std::size_t>(p.cols * p.rows), shown.size());
  EXPECT_EQ("", view.frame(image, false)) << "nothing changed";

  // A short line across cell borders, a dot in the corner.
  for (int x = 93; x < 131; ++x) image.pixels[static_cast<std::size_t>(201 * 640 + x)] = 14;
  image.pixels[639 * 1 + 479 * 640] = 12;
  const std::string update = view.frame(image, false);
  Grid changed;
  play(update, changed);
  for (const auto& [at, cell] : changed) {
    const bool near_line =
        at.first >= 9 && at.first <= 11 && at.second >= p.col + 8 && at.second <= p.col + 14;
    const bool near_dot = at.first == p.rows - 1 && at.second == p.col + p.cols - 1;
    EXPECT_TRUE(near_line || near_dot) << "cell " << at.first << ',' << at.second;
  }
  EXPECT_FALSE(changed.empty());
  play(update, shown);

  BlocksView fresh(p, make_chafa_cells);
  Grid whole;
  play(fresh.frame(image, true), whole);
  EXPECT_EQ(whole, shown);
}

// Without its cells' worker (the module or its library missing) every frame is a stop with one
// line naming what was missing, and the worker is asked for only once.
TEST(BlocksView, WithoutCellsEveryFrameStopsWithTheReason) {
  static int asked = 0;
  const ArtCellsMaker missing = [](std::string* error) -> std::unique_ptr<ArtCells> {
    ++asked;
    *error = "libchafa.so.0: cannot open shared object file";
    return nullptr;
  };
  BlocksView view(placement(GraphicsKind::blocks, Capabilities{}, TtySize{80, 25, 0, 0}, false),
                  missing);
  const platform::IndexedImage image = stripes(640, 480);
  for (const bool full : {true, false}) {
    try {
      view.frame(image, full);
      ADD_FAILURE() << "a frame without cells";
    } catch (const platform::HostStop& stop) {
      EXPECT_EQ(1, stop.status);
      EXPECT_EQ("rings: cannot draw character art: libchafa.so.0: cannot open shared object file",
                stop.message);
    }
  }
  EXPECT_EQ(1, asked);
}

}  // namespace
}  // namespace frontends::terminal
