// What the kitty and sixel views send after the first frame: nothing when nothing changed, the
// changed tiles or the changed rectangle when little did, the whole picture when the palette
// changed or much did.
#include "frontends/terminal/graphics_view.h"

#include <gtest/gtest.h>

#include "frontends/terminal/chafa_cells.h"
#include "frontends/terminal/image_check_test.h"

namespace frontends::terminal {
namespace {

// Matches may overlap, because the search resumes one character past the start of the last hit
// rather than past its end.
int count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The pane is 80 x 31 cells in 640 x 496 pixels, so a cell is 640 / 80 = 8 by 496 / 31 = 16. A 640
// x 480 picture fits at 1:1 and leaves one row of cells over.
std::unique_ptr<GraphicsView> view(GraphicsKind kind) {
  return make_graphics_view(kind, Capabilities{}, TtySize{80, 31, 640, 496}, false,
                            {make_chafa_cells});
}

// Moves one pixel to the next palette index, 15 wrapping to 0. The index always differs afterwards
// and stays within the first 16 colours, so the next frame has exactly this pixel to find.
void change(platform::IndexedImage& image, int x, int y) {
  std::uint8_t& p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
  p = static_cast<std::uint8_t>((p + 1) % 16);
}

TEST(KittyView, SendsTheChangedTilesAsFrameEdits) {
  const auto kitty = view(GraphicsKind::kitty);
  platform::IndexedImage image = stripes(640, 480);
  // A new view has sent nothing yet, so it owes the whole picture although the flag is false.
  const std::string first = kitty->frame(image, false);
  EXPECT_TRUE(first.starts_with("\x1b[1;1H\x1b_Ga=T,f=100")) << "the first frame is whole";
  // Each frame is compared with the one before it on the same view, so the order of the calls is
  // part of the test.
  EXPECT_EQ("", kitty->frame(image, false));

  // Tiles are 32 pixels square: 100 / 32 = 3 gives x = 96 and 50 / 32 = 1 gives y = 32. For the
  // last pixel 639 / 32 = 19 gives 608 and 479 / 32 = 14 gives 448.
  change(image, 100, 50);   // tile (96, 32)
  change(image, 639, 479);  // tile (608, 448)
  const std::string edits = kitty->frame(image, false);
  // One graphics command for each changed tile. These are ASSERTs because the payload below is cut
  // out by position and relies on the first command being this edit.
  ASSERT_EQ(2, count(edits, "\x1b_G"));
  ASSERT_TRUE(edits.starts_with("\x1b_Ga=f,f=100,q=2,i=1,r=1,x=96,y=32;")) << edits.substr(0, 60);
  EXPECT_NE(std::string::npos, edits.find("\x1b_Ga=f,f=100,q=2,i=1,r=1,x=608,y=448;"));
  // Two of the 20 x 15 = 300 tiles were sent.
  EXPECT_LT(edits.size(), first.size() / 4);

  // The first tile's payload is the new picture's 32 x 32 pixels there.
  const std::size_t start = edits.find(';') + 1;
  const std::string payload = edits.substr(start, edits.find("\x1b\\") - start);
  const std::vector<std::uint8_t> rgb = decode_with_convert(unbase64(payload), "png");
  // A failed decode gives an empty vector, so this must stop the test before the loops index into
  // it.
  ASSERT_EQ(32u * 32u * 3u, rgb.size());
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The expected colour is read from the changed picture through its palette. At x = 4, y = 18
      // this is pixel (100, 50), the one that changed, so an edit carrying the old contents would
      // fail here.
      const platform::Rgb8 want =
          image.palette[image.pixels[static_cast<std::size_t>((32 + y) * 640 + 96 + x)]];
      const std::size_t i = static_cast<std::size_t>(y * 32 + x) * 3;
      ASSERT_EQ(want, (platform::Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]})) << x << ',' << y;
    }
  }
}

// One view runs through all the cases, and each frame sent becomes the base that the next is
// compared with.
TEST(KittyView, SendsTheWholePictureWhenThatIsCheaperOrNeeded) {
  const auto kitty = view(GraphicsKind::kitty);
  platform::IndexedImage image = stripes(640, 480);
  kitty->frame(image, false);
  // Looking for a=f anywhere in the bytes cannot trip over the image data: base64 has an equals
  // sign only as padding at its end, where ESC follows.
  const auto whole = [](const std::string& bytes) {
    return bytes.starts_with("\x1b[1;1H\x1b_Ga=T") && bytes.find("a=f") == std::string::npos;
  };
  // A step of 8 changes 4 x 4 = 16 pixels in each 32 x 32 tile, so no tile is left that could be
  // skipped.
  for (int y = 0; y < 480; y += 8) {
    for (int x = 0; x < 640; x += 8) change(image, x, y);
  }
  EXPECT_TRUE(whole(kitty->frame(image, false))) << "every tile changed";
  // The pixel indices stay as they were and only a colour differs, so comparing pixels alone would
  // miss this change. The XOR makes sure that the value is a new one.
  image.palette[5].r ^= 0x10;
  EXPECT_TRUE(whole(kitty->frame(image, false))) << "the palette changed";
  // The picture equals the last one sent, so only the true flag makes the view send it again.
  EXPECT_TRUE(whole(kitty->frame(image, true))) << "the terminal shows nothing";
}

TEST(SixelView, SendsTheChangedTilesOrTheWholePicture) {
  const auto sixel = view(GraphicsKind::sixel);
  platform::IndexedImage image = stripes(640, 480);
  // The last two numbers are the width and height in pixels of the sixel image, which is how the
  // checks below tell a patch from the whole picture.
  EXPECT_TRUE(sixel->frame(image, false).starts_with("\x1b[1;1H\x1bP0;1;0q\"1;1;640;480"));
  EXPECT_EQ("", sixel->frame(image, false));
  // Tiles of 8 x 4 cells of 8 x 16 pixels: 64 x 64. Two side by side in a row make one patch,
  // one further away a patch of its own.
  change(image, 100, 50);
  // x = 100 lies in the tile at 64 and x = 130 in the next one at 128, both in the top row of
  // tiles. Together they make one patch 128 wide and 64 high, starting at pixel column 64, which
  // is cell column 64 / 8 + 1 = 9.
  change(image, 130, 60);
  // This tile starts at (576, 448), so the cursor goes to column 576 / 8 + 1 = 73 and row 448 / 16
  // + 1 = 29. Only 480 - 448 = 32 lines of the picture remain there, so the patch is cut to 64 x
  // 32.
  change(image, 639, 479);
  const std::string patches = sixel->frame(image, false);
  EXPECT_EQ(2, count(patches, "\x1bP"));
  EXPECT_TRUE(patches.starts_with("\x1b[1;9H\x1bP0;1;0q\"1;1;128;64")) << patches.substr(0, 30);
  EXPECT_NE(std::string::npos, patches.find("\x1b[29;73H\x1bP0;1;0q\"1;1;64;32"));
  image.palette[5].r ^= 0x10;
  EXPECT_TRUE(sixel->frame(image, false).starts_with("\x1b[1;1H\x1bP0;1;0q\"1;1;640;480"));
}

// Inside tmux the picture goes to tmux itself, which knows where it is, never through passthrough.
TEST(SixelView, InsideTmuxGoesToTmux) {
  Capabilities tmux_draws;
  tmux_draws.sixel = true;
  // The sixel string must follow the cursor move directly. A passthrough wrapper would put tmux's
  // own prefix in front of it.
  EXPECT_TRUE(make_graphics_view(GraphicsKind::sixel, tmux_draws, {80, 31, 640, 496}, true,
                                 {make_chafa_cells})
                  ->frame(stripes(640, 480), true)
                  .starts_with("\x1b[1;1H\x1bP0;1;0q"));
}

// Sets only the cell size. The tables below pair it with panes whose pixel size is 0, so that the
// cell size has to come from here.
Capabilities cells(int width, int height) {
  Capabilities c;
  c.cell_width = width;
  c.cell_height = height;
  return c;
}

TEST(PanePlacement, KittyAtTheLargestWholeScaleCentredInThePane) {
  // For 1600 x 1120 with cells of 8 x 16, 2:1 needs 1280 x 960, or 160 x 60 cells, and centring
  // gives column (200 - 160) / 2 = 20 and row (70 - 60) / 2 = 5. In 999 x 779 half the spare width
  // is 179 = 19 x 9 + 8 and half the spare height 149 = 7 x 19 + 16: the quotients are the cell,
  // the remainders the pixel offsets. The 72 x 27 cells include those offsets.
  struct Row {
    const char* pane;
    Capabilities caps;
    TtySize size;
    PanePlacement want;
  };
  const Row rows[] = {
      {"1000 x 760: 1:1", cells(10, 20), {100, 38, 0, 0}, {18, 7, 64, 24, 1, 1, 0, 0}},
      {"640 x 496", Capabilities{}, {80, 31, 640, 496}, {0, 0, 80, 31, 1, 1, 0, 8}},
      {"1600 x 1120: 2:1", cells(8, 16), {200, 70, 0, 0}, {20, 5, 160, 60, 1, 2, 0, 0}},
      {"999 x 779, cells of 9 x 19", cells(9, 19), {111, 41, 0, 0}, {19, 7, 72, 27, 1, 1, 8, 16}},
      {"5120 x 3840: 4:1 at most", cells(8, 16), {640, 240, 0, 0}, {160, 60, 320, 120, 1, 4, 0, 0}},
      {"640 x 384: fitted, not whole", cells(8, 16), {80, 24, 0, 0}, {0, 0, 64, 24, 1, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    const PanePlacement p = placement(GraphicsKind::kitty, r.caps, r.size, false);
    EXPECT_EQ(r.want.col, p.col) << r.pane;
    EXPECT_EQ(r.want.row, p.row) << r.pane;
    EXPECT_EQ(r.want.cols, p.cols) << r.pane;
    EXPECT_EQ(r.want.rows, p.rows) << r.pane;
    // A scale_up of 0 marks the fitted picture: 384 lines cannot hold 480, so it gets 24 rows and
    // 384 x 4 / 3 = 512 pixels, or 64 columns.
    EXPECT_EQ(r.want.scale_up, p.scale_up) << r.pane;
    EXPECT_EQ(r.want.x_offset, p.x_offset) << r.pane;
    EXPECT_EQ(r.want.y_offset, p.y_offset) << r.pane;
  }
}

TEST(PanePlacement, SixelAtTheLargestWholeScaleTheSixelAreaAllowsCentredOnACell) {
  // Unlike kitty's, these placements start on a cell boundary and leave the bottom row of the pane
  // free: 640 x 496 uses 30 of its 31 rows. Where a cell is only partly covered the count rounds
  // up: 640 / 9 gives 72 columns and 480 / 19 gives 26 rows.
  struct Row {
    const char* pane;
    Capabilities caps;
    TtySize size;
    PanePlacement want;
  };
  Capabilities area_1000 = cells(8, 16);  // xterm's largest sixel image by default
  // 2:1 would fit this pane but is 1280 wide, beyond the 1000 allowed, so the scale drops to 1:1:
  // 80 x 30 cells at column (200 - 80) / 2 = 60 and row (70 - 30) / 2 = 20.
  area_1000.sixel_width = 1000;
  area_1000.sixel_height = 1000;
  const Row rows[] = {
      {"640 x 496", Capabilities{}, {80, 31, 640, 496}, {0, 0, 80, 30, 1, 1}},
      {"1000 x 760: 1:1", cells(10, 20), {100, 38, 0, 0}, {18, 7, 64, 24, 1, 1}},
      {"1600 x 1120: 2:1", cells(8, 16), {200, 70, 0, 0}, {20, 5, 160, 60, 1, 2}},
      {"1600 x 1120, a sixel area of 1000 x 1000: 1:1",
       area_1000,
       {200, 70, 0, 0},
       {60, 20, 80, 30, 1, 1}},
      {"1290 x 992: 2:1 above the bottom row",
       cells(10, 16),
       {129, 62, 0, 0},
       {0, 1, 128, 60, 1, 2}},
      {"5120 x 3840: 4:1 at most", cells(8, 16), {640, 240, 0, 0}, {160, 60, 320, 120, 1, 4}},
      {"999 x 779, cells of 9 x 19: 1:1", cells(9, 19), {111, 41, 0, 0}, {19, 7, 72, 26, 1, 1}},
      {"640 x 384: 2:1 down", cells(8, 16), {80, 24, 0, 0}, {20, 4, 40, 15, 2, 1}},
  };
  for (const Row& r : rows) {
    const PanePlacement p = placement(GraphicsKind::sixel, r.caps, r.size, false);
    EXPECT_EQ(r.want.col, p.col) << r.pane;
    EXPECT_EQ(r.want.row, p.row) << r.pane;
    EXPECT_EQ(r.want.cols, p.cols) << r.pane;
    EXPECT_EQ(r.want.rows, p.rows) << r.pane;
    // A pane too small for 1:1 is served by shrinking: 640 x 480 halved is 320 x 240, or 40 x 15
    // cells of 8 x 16.
    EXPECT_EQ(r.want.scale_down, p.scale_down) << r.pane;
    EXPECT_EQ(r.want.scale_up, p.scale_up) << r.pane;
  }
}

// At 2:1 each screen pixel is sent as 2 x 2 from the picture's cell, patches at their cells too.
TEST(SixelView, SendsTheWholeScalePictureAtItsCell) {
  const auto twice = make_graphics_view(GraphicsKind::sixel, cells(8, 16), {200, 70, 0, 0}, false,
                                        {make_chafa_cells});
  platform::IndexedImage image = stripes(640, 480);
  // The placement is column 20, row 5 counted from 0, while the cursor command counts from 1.
  EXPECT_TRUE(twice->frame(image, false).starts_with("\x1b[6;21H\x1bP0;1;0q\"1;1;1280;960"));
  change(image, 100, 50);  // the tile of 32 x 32 screen pixels at (96, 32): 8 x 4 cells
  // Doubled, the tile starts at (192, 64), which is 24 columns and 4 rows into the picture: column
  // 20 + 24 + 1 = 45, row 5 + 4 + 1 = 10. The # that starts the colour data pins the height, since
  // 64 alone would also match 640.
  EXPECT_TRUE(twice->frame(image, false).starts_with("\x1b[10;45H\x1bP0;1;0q\"1;1;64;64#"));
}

// A forced way the terminal cannot show is refused with the reason and the ways it can.
TEST(GraphicsRefusal, NamesWhyAndTheWaysTheTerminalHas) {
  // Nothing is set here, not even answered, which gives a message of its own: a terminal that
  // stayed silent is told apart from one that replied without listing the feature.
  Capabilities none;
  Capabilities plain;
  plain.answered = true;
  Capabilities sixel = plain;
  sixel.sixel = true;
  Capabilities kitty = plain;
  kitty.kitty_graphics = true;
  // An empty refusal means that the way can be used. The ways suggested follow the capabilities,
  // so kitty or sixel is offered only in rows where that flag is set.
  const struct {
    GraphicsKind kind;
    Capabilities caps;
    bool in_tmux;
    const char* refusal;
  } rows[] = {
      {GraphicsKind::sixel, plain, false,
       "--graphics sixel: the terminal does not list sixel in its device attributes; use "
       "--graphics blocks or auto"},
      {GraphicsKind::sixel, kitty, true,
       "--graphics sixel: tmux does not draw sixel images itself (its device attributes do not "
       "list sixel); use --graphics kitty, blocks or auto"},
      {GraphicsKind::kitty, sixel, false,
       "--graphics kitty: the terminal did not answer the kitty graphics query; use --graphics "
       "sixel, blocks or auto"},
      {GraphicsKind::kitty, plain, true,
       "--graphics kitty: the terminal outside tmux did not answer the kitty graphics query "
       "(tmux passes it on only with allow-passthrough on); use --graphics blocks or auto"},
      {GraphicsKind::kitty, none, false,
       "--graphics kitty: the terminal answered none of the queries within a second; use "
       "--graphics blocks or auto"},
      {GraphicsKind::sixel, sixel, false, ""},
      {GraphicsKind::kitty, kitty, true, ""},
      {GraphicsKind::blocks, none, false, ""},
  };
  for (const auto& r : rows) EXPECT_EQ(graphics_refusal(r.kind, r.caps, r.in_tmux), r.refusal);
}

TEST(KittyView, SendsTheWholeScalePictureAtItsCellWithItsOffset) {
  const auto kitty = make_graphics_view(GraphicsKind::kitty, cells(9, 19), {111, 41, 0, 0}, false,
                                        {make_chafa_cells});
  platform::IndexedImage image = stripes(640, 480);
  const std::string first = kitty->frame(image, false);
  // Cell column 19 and row 7 become 20 and 8 in the cursor command, and X and Y carry the pixels
  // left over within that cell. m=1 says that more chunks follow.
  ASSERT_TRUE(first.starts_with("\x1b[8;20H\x1b_Ga=T,f=100,q=2,C=1,i=1,X=8,Y=16,m=1;"))
      << first.substr(0, 60);
  change(image, 100, 50);
  // An edit's x and y count from the picture's own corner, so neither the cell nor the offset
  // shifts them.
  EXPECT_TRUE(kitty->frame(image, false).starts_with("\x1b_Ga=f,f=100,q=2,i=1,r=1,x=96,y=32;"));

  // At 2:1 each pixel is sent as 2 x 2, tiles and their places too.
  const auto twice = make_graphics_view(GraphicsKind::kitty, cells(8, 16), {200, 70, 0, 0}, false,
                                        {make_chafa_cells});
  // This view is new, so it sends the whole picture, including the pixel changed above.
  const std::string whole = twice->frame(image, false);
  const std::size_t start = whole.find("m=1;") + 4;
  std::string payload;
  for (std::size_t at = start; at < whole.size();) {
    const std::size_t end = whole.find("\x1b\\", at);
    payload += whole.substr(at, end - at);
    // After the last chunk there is no further semicolon, and npos + 1 wraps to 0. Without the
    // break below, the loop would start again at the beginning of the bytes.
    at = whole.find(';', end) + 1;
    if (at == 0) break;
  }
  const std::vector<std::uint8_t> rgb = decode_with_convert(unbase64(payload), "png");
  ASSERT_EQ(1280u * 960u * 3u, rgb.size());
  // The first and last pixels check the corners. (201, 101) has odd coordinates and halves to
  // (100, 50), the changed pixel, so it tests the lower right of that pixel's 2 x 2 block.
  for (const auto& [x, y] : {std::pair{0, 0}, {201, 101}, {1279, 959}}) {
    const platform::Rgb8 want =
        image.palette[image.pixels[static_cast<std::size_t>(y / 2 * 640 + x / 2)]];
    const std::size_t i = static_cast<std::size_t>(y * 1280 + x) * 3;
    EXPECT_EQ(want, (platform::Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]})) << x << ',' << y;
  }
  change(image, 300, 200);  // tile (288, 192)
  // Tiles are found in unscaled pixels, 300 / 32 = 9 giving 288 and 200 / 32 = 6 giving 192, and
  // their places are then doubled.
  EXPECT_TRUE(twice->frame(image, false).starts_with("\x1b_Ga=f,f=100,q=2,i=1,r=1,x=576,y=384;"));
}

// Whatever the terminal claims and however big or small the pane, the picture stays inside the
// pane (sixel: inside its own scaled size) and every view draws a frame.
TEST(PanePlacement, HostileRepliesAndPaneSizesStayInRange) {
  // These claims sit at the upper limits and the next ones at 1, with a very flat cell as a third
  // shape.
  Capabilities huge = cells(kMaxCellPixels, kMaxCellPixels);
  huge.sixel_width = kMaxSixelPixels;
  huge.sixel_height = kMaxSixelPixels;
  Capabilities tiny = cells(1, 1);
  tiny.sixel_width = 1;
  tiny.sixel_height = 1;
  const Capabilities claims[] = {Capabilities{}, huge, tiny, cells(kMaxCellPixels, 1)};
  // Zero and negative sizes would break divisions or centring, and 1 << 30 cells times any cell
  // size above 1 no longer fits a 32-bit int.
  const TtySize panes[] = {{0, 0, 0, 0},         {1, 1, 0, 0},
                           {65535, 65535, 0, 0}, {65535, 1, 65535, 1},
                           {1, 65535, 1, 65535}, {80, 25, 65535, 65535},
                           {-3, -3, -1, -1},     {1 << 30, 1 << 30, 1 << 30, 1 << 30}};
  const platform::IndexedImage image = stripes(640, 480);
  for (GraphicsKind kind : {GraphicsKind::kitty, GraphicsKind::sixel, GraphicsKind::blocks}) {
    for (const Capabilities& caps : claims) {
      for (const TtySize& pane : panes) {
        const std::string what = std::to_string(static_cast<int>(kind)) + " cell " +
                                 std::to_string(caps.cell_width) + "x" +
                                 std::to_string(caps.cell_height) + " pane " +
                                 std::to_string(pane.cols) + "x" + std::to_string(pane.rows);
        const PanePlacement p = placement(kind, caps, pane, false);
        // The bounds are checked against the usable size, because the raw pane may be zero or
        // negative and no picture of at least one cell would fit it.
        const TtySize s = usable_size(pane);
        EXPECT_GE(p.cell_width, 1) << what;
        EXPECT_LE(p.cell_width, kMaxCellPixels) << what;
        EXPECT_GE(p.cols, 1) << what;
        EXPECT_GE(p.rows, 1) << what;
        EXPECT_GE(p.col, 0) << what;
        EXPECT_GE(p.row, 0) << what;
        if (kind != GraphicsKind::sixel) {
          EXPECT_LE(p.col + p.cols, s.cols) << what;
          EXPECT_LE(p.row + p.rows, s.rows) << what;
        }
        if (kind == GraphicsKind::blocks) {
          EXPECT_LE(p.cols, kMaxArtCols) << what;
          EXPECT_LE(p.rows, kMaxArtRows) << what;
        }
        // A fresh view for each combination, so that no earlier frame can make the result empty.
        EXPECT_FALSE(make_graphics_view(kind, caps, pane, false, {make_chafa_cells})
                         ->frame(image, true)
                         .empty())
            << what;
      }
    }
  }
}

// Character art in the cells' shape: the terminal's, also inside tmux, whose pane has the pixels
// of the terminal outside (or cells of 16 x 32 when it has none); 1:2 when nothing says.
TEST(PanePlacement, CharacterArtIsCappedAndCentred) {
  struct Row {
    TtySize size;
    bool in_tmux;
    int col, row, cols, rows;
  };
  // The picture is 4:3. In 80 x 25 cells of 8 x 16 the height of 400 allows 533 pixels, or 66
  // columns, at column (80 - 66) / 2 = 7. With 600 x 507 pixels a cell is 6 x 13, so the width of
  // 600 allows 450 lines, or 34 rows, at row (39 - 34) / 2 = 2.
  const Row rows[] = {
      {{80, 25, 0, 0}, false, 7, 0, 66, 25},            // the 4:3 box of 8 x 16 cells: 8:3
      {{1000, 1000, 0, 0}, false, 340, 440, 320, 120},  // capped at 320 columns
      {{65535, 65535, 0, 0}, false, 32607, 32707, 320, 120},
      {{100, 39, 600, 507}, true, 0, 2, 100, 34},  // tmux in a terminal of 6 x 13 cells
      {{100, 39, 600, 507}, false, 0, 2, 100, 34},
      {{100, 39, 1600, 1248}, true, 0, 1, 100, 37},  // tmux, no pixels outside: 16 x 32
      {{100, 39, 0, 0}, true, 0, 1, 100, 37},
  };
  for (const Row& r : rows) {
    // The capabilities are left at their defaults, so the differences between the rows come from
    // the pane size and the tmux flag alone.
    const PanePlacement p = placement(GraphicsKind::blocks, Capabilities{}, r.size, r.in_tmux);
    EXPECT_EQ(r.col, p.col) << r.size.cols;
    EXPECT_EQ(r.row, p.row) << r.size.cols;
    EXPECT_EQ(r.cols, p.cols) << r.size.cols;
    EXPECT_EQ(r.rows, p.rows) << r.size.cols;
  }
}

}  // namespace
}  // namespace frontends::terminal
