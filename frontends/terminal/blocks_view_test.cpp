// Character art as a terminal shows it: the bytes of each frame played onto a grid of cells. The
// frames of only the changed cells end as a whole fresh picture, a change reaches only the cells
// over it, lines one pixel thin show in every cell they cross, and every colour is one the
// terminal's depth has.
#include "frontends/terminal/blocks_view.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frontends/picture/lit_shrink.h"
#include "frontends/terminal/chafa_cells.h"
#include "frontends/terminal/image_check_test.h"
#include "platform/host.h"

namespace frontends::terminal {
namespace {

// A cell as it looks: its glyph, the foreground's SGR parameters unless it is a blank, the
// background's unless it is a full block.
using Look = std::tuple<std::string, std::string, std::string>;
using Grid = std::map<std::pair<int, int>, Look>;

// The SGR parameters `params` applied to the colours `fg` and `bg`: each colour as its own
// parameters (38;5;N, 93, ...).
void apply_sgr(const std::string& params, std::string& fg, std::string& bg) {
  std::vector<std::string> p;
  for (std::size_t at = 0; at <= params.size();) {
    const std::size_t end = std::min(params.find(';', at), params.size());
    p.push_back(params.substr(at, end - at));
    at = end + 1;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int n = p[i].empty() ? 0 : std::stoi(p[i]);
    if (n == 38 || n == 48) {
      const std::size_t count = p[i + 1] == "2" ? 5 : 3;
      std::string colour;
      for (std::size_t k = i; k < i + count; ++k) colour += (k > i ? ";" : "") + p[k];
      (n == 38 ? fg : bg) = colour;
      i += count - 1;
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
      fg = p[i];
    } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
      bg = p[i];
    } else if (n == 0) {
      fg.clear();
      bg.clear();
    }
  }
}

// Plays the bytes a view sends onto `grid`: cursor moves, colours and glyphs.
void play(const std::string& bytes, Grid& grid) {
  int row = 0, col = 0;
  std::string fg, bg;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\x1b') {
      const std::size_t end = bytes.find_first_of("Hmhl", i + 2);
      const std::string params = bytes.substr(i + 2, end - i - 2);
      if (bytes[end] == 'H') {
        row = std::stoi(params) - 1;
        col = std::stoi(params.substr(params.find(';') + 1)) - 1;
      } else if (bytes[end] == 'm') {
        apply_sgr(params, fg, bg);
      }
      i = end + 1;
      continue;
    }
    std::size_t n = 1;
    while (i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) ++n;
    const std::string glyph = bytes.substr(i, n);
    grid[{row, col++}] = {glyph, glyph == " " ? "" : fg, glyph == "█" ? "" : bg};
    i += n;
  }
}

// The 80 x 25 pane's picture: 66 x 25 cells of 9.7 x 19.2 pixels from column 7.
const PanePlacement& pane() {
  static const PanePlacement p =
      placement(GraphicsKind::blocks, Capabilities{}, TtySize{80, 25, 0, 0}, false);
  return p;
}

constexpr ColourDepth kDepths[] = {ColourDepth::direct, ColourDepth::xterm256, ColourDepth::ansi16};

std::string name(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct:
      return "24-bit";
    case ColourDepth::xterm256:
      return "256 colours";
    case ColourDepth::ansi16:
      break;
  }
  return "16 colours";
}

void set(platform::IndexedImage& image, int x, int y, std::uint8_t colour) {
  image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
}

// The cell (row, column of the pane) that shows pixel `x`, `y`.
std::pair<int, int> cell_at(int x, int y) {
  static const std::vector<int> xs = picture::block_edges(pane().cols, 640);
  static const std::vector<int> ys = picture::block_edges(pane().rows, 480);
  return {picture::block_of(ys, y), pane().col + picture::block_of(xs, x)};
}

// The cells over the pixels [x0, x1) x [y0, y1).
struct CellBox {
  std::pair<int, int> first, last;
  bool holds(std::pair<int, int> at) const {
    return at.first >= first.first && at.first <= last.first && at.second >= first.second &&
           at.second <= last.second;
  }
};
CellBox cells_over(int x0, int y0, int x1, int y1) {
  return {cell_at(x0, y0), cell_at(x1 - 1, y1 - 1)};
}

void fill(platform::IndexedImage& image, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) set(image, x, y, colour);
  }
}

TEST(BlocksView, ChangedCellsEndAsAWholeFreshPicture) {
  for (ColourDepth depth : kDepths) {
    BlocksView view(pane(), {make_chafa_cells, depth});
    platform::IndexedImage image = stripes(640, 480);
    Grid shown;
    play(view.frame(image, true), shown);
    EXPECT_EQ(static_cast<std::size_t>(pane().cols * pane().rows), shown.size()) << name(depth);
    EXPECT_EQ("", view.frame(image, false)) << "nothing changed, " << name(depth);

    // Far apart: a line one pixel thin across cell borders on a cleared patch, and a square in
    // the corner.
    fill(image, 90, 196, 135, 206, 0);
    fill(image, 93, 201, 131, 202, 14);
    fill(image, 610, 450, 640, 480, 12);
    const std::string update = view.frame(image, false);
    Grid changed;
    play(update, changed);
    EXPECT_FALSE(changed.empty()) << name(depth);
    const CellBox patch = cells_over(90, 196, 135, 206), corner = cells_over(610, 450, 640, 480);
    for (const auto& [at, look] : changed) {
      EXPECT_TRUE(patch.holds(at) || corner.holds(at))
          << "cell " << at.first << ',' << at.second << ", " << name(depth);
    }
    EXPECT_TRUE(changed.contains({pane().rows - 1, pane().col + pane().cols - 1})) << name(depth);
    play(update, shown);

    BlocksView fresh(pane(), {make_chafa_cells, depth});
    Grid whole;
    play(fresh.frame(image, true), whole);
    EXPECT_EQ(whole, shown) << name(depth);
  }
}

// Lines and rings one pixel thin, which an average over a cell's 10 x 19 pixels would fade to a
// tenth of their colour: every cell they cross shows their colour in full, every other cell is a
// black blank.
TEST(BlocksView, ThinLinesShowInEveryCellTheyCross) {
  platform::IndexedImage image = picture::pc_picture();
  std::set<std::pair<int, int>> crossed;  // the cells holding a lit pixel
  for (int x = 0; x < 640; ++x) {
    set(image, x, 101, 14);  // yellow across
    crossed.insert(cell_at(x, 101));
  }
  for (int y = 0; y < 480; y += 3) {
    set(image, 333, y, 14);  // and down, dotted
    crossed.insert(cell_at(333, y));
  }
  const std::map<ColourDepth, std::pair<std::string, std::string>> yellow_and_black = {
      {ColourDepth::direct, {"38;2;255;255;85", "48;2;0;0;0"}},
      {ColourDepth::xterm256, {"38;5;227", "48;5;16"}},
      {ColourDepth::ansi16, {"93", "40"}},
  };
  for (ColourDepth depth : kDepths) {
    BlocksView view(pane(), {make_chafa_cells, depth});
    Grid grid;
    play(view.frame(image, true), grid);
    const auto& [yellow, black] = yellow_and_black.at(depth);
    for (const auto& [at, look] : grid) {
      const auto& [glyph, fg, bg] = look;
      const std::string what =
          "cell " + std::to_string(at.first) + ',' + std::to_string(at.second) + ", " + name(depth);
      if (crossed.contains(at)) {
        EXPECT_EQ(yellow, fg) << what;
        EXPECT_NE(" ", glyph) << what;
      } else {
        EXPECT_EQ((Look{" ", "", black}), look) << what;
      }
    }
  }
}

// A colour's SGR parameters without what says foreground or background: 5;227, 9 (bright blue).
std::string colour_of(const std::string& sgr) {
  if (sgr.starts_with("38;") || sgr.starts_with("48;")) return sgr.substr(3);
  const int n = std::stoi(sgr);
  return std::to_string(n % 10 + (n >= 90 ? 8 : 0));
}

// Columns of each of the PC's 16 colours, each of several cells, a dark one beside each bright
// one (light grey beside dark grey too): with 16 colours a bright colour is a foreground (a full
// block where alone), never a background, which the Linux console shows dark; every colour is
// of the depth.
TEST(BlocksView, EveryColourIsOfTheTerminalsDepth) {
  constexpr std::uint8_t kColumns[16] = {0, 8, 7, 9, 1, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 15};
  platform::IndexedImage image = picture::pc_picture();
  for (int x = 0; x < 640; ++x) fill(image, x, 0, x + 1, 480, kColumns[x / 40]);
  const std::map<ColourDepth, std::string> form = {
      {ColourDepth::direct, "8;2;"}, {ColourDepth::xterm256, "8;5;"}, {ColourDepth::ansi16, ""}};
  for (ColourDepth depth : kDepths) {
    BlocksView view(pane(), {make_chafa_cells, depth});
    const std::string bytes = view.frame(image, true);
    for (const std::string other : {"8;2;", "8;5;"}) {
      EXPECT_TRUE(other == form.at(depth) || bytes.find(other) == std::string::npos)
          << other << " in " << name(depth);
    }
    Grid grid;
    play(bytes, grid);
    std::set<std::string> colours;
    for (const auto& [at, look] : grid) {
      const auto& [glyph, fg, bg] = look;
      if (!fg.empty()) colours.insert(colour_of(fg));
      if (!bg.empty()) colours.insert(colour_of(bg));
      EXPECT_TRUE(depth != ColourDepth::ansi16 || !bg.starts_with("10")) << bg;
    }
    EXPECT_EQ(16U, colours.size()) << name(depth);
  }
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
  BlocksView view(pane(), {missing, ColourDepth::direct});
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
