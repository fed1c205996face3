// frontends/outputs/png_file_test.cpp
// Palette PNGs read back with libpng, and the refusals of write_png.
#include "frontends/outputs/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>

#include "frontends/outputs/scratch_dir_test.h"

namespace frontends::outputs {
namespace {

// Images go through write_png by way of an AtomicFile, and the first test decodes the files with
// libpng into a ReadBack, to be compared field by field with what went in. The failure tests
// compare the whole error text, path included. Two of them also look at what the folder holds
// afterwards.
struct ReadBack {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
  std::vector<std::uint8_t> pixels;  // one index a byte
  std::vector<platform::Rgb8> palette;
};

// Nothing with a destructor lives in this frame: libpng reports errors by longjmp to it.
bool read_rows(std::FILE* file, ReadBack* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Neither pointer changes after setjmp, so both still hold defined values when an error jumps
  // back here to free them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  out->bit_depth = png_get_bit_depth(png, info);
  out->color_type = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  // Without a palette in the file, count stays 0 and colours is not read.
  out->palette.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < out->palette.size(); ++i) {
    out->palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
  }
  // Spreads 4-bit pixels to one byte each; otherwise a 640-pixel row would arrive as 320 bytes,
  // two indices in each. The depth stored above is still the file's own.
  png_set_packing(png);
  out->pixels.resize(std::size_t{out->width} * out->height);
  for (std::size_t y = 0; y < out->height; ++y) {
    png_read_row(png, out->pixels.data() + y * out->width, nullptr);
  }
  // Reads on past the last row, so a file cut short after its pixels also fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

ReadBack read_png(const std::string& path) {
  ReadBack result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EXPECT_NE(nullptr, file) << path;
  // EXPECT_NE records the failure but carries on, and an ASSERT cannot be used in a function that
  // returns a value.
  if (file == nullptr) return result;
  EXPECT_TRUE(read_rows(file, &result)) << path;
  std::fclose(file);
  return result;
}

// Pixels run through every colour, so each palette entry and each packing position is used.
platform::IndexedImage test_image(int width, int height, int colours) {
  platform::IndexedImage image{width, height, {}, {}};
  for (int i = 0; i < width * height; ++i) {
    // i / width shifts the pattern from row to row: at 640 wide with 16 colours, row 0 starts 0,
    // 7, 14 and row 1 starts 1, 8, 15, so a repeated or misplaced row shows up.
    image.pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / width) % colours));
  }
  for (int c = 0; c < colours; ++c) {
    // Each channel follows its own rule, so swapped channels are noticed. The third wraps: c = 86
    // gives 258, stored as 2.
    image.palette.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                             static_cast<std::uint8_t>(c * 3)});
  }
  return image;
}

// Writes `image` to `path` as a screenshot does: the file opened, then the picture.
bool write_png(const std::string& path, const platform::IndexedImage& image, std::string* error) {
  AtomicFile file;
  // This function hides the AtomicFile overload, which is still found through its argument's
  // namespace. A failed open skips the picture and keeps its own error.
  return file.open(path, error) && write_png(file, image, error);
}

TEST(WritePng, ReadsBackPixelForPixel) {
  struct Row {
    int width, height, colours, bit_depth;
  };
  // 16 and 17 colours sit on either side of the change from 4 to 8 bits. Odd widths end a 4-bit
  // row in mid-byte: 3 pixels fill 12 bits of 2 bytes.
  const Row rows[] = {{640, 480, 16, 4}, {3, 5, 2, 4},    {1, 1, 1, 4},
                      {7, 2, 17, 8},     {33, 9, 256, 8}, {720, 400, 16, 4}};
  ScratchDir dir;
  for (const Row& r : rows) {
    std::string name = std::to_string(r.width) + "x" + std::to_string(r.height) + "-" +
                       std::to_string(r.colours) + ".png";
    platform::IndexedImage image = test_image(r.width, r.height, r.colours);
    std::string error;
    ASSERT_TRUE(write_png(dir.file(name), image, &error)) << name << ": " << error;
    ReadBack got = read_png(dir.file(name));
    EXPECT_EQ(static_cast<png_uint_32>(r.width), got.width) << name;
    EXPECT_EQ(static_cast<png_uint_32>(r.height), got.height) << name;
    EXPECT_EQ(PNG_COLOR_TYPE_PALETTE, got.color_type) << name;
    EXPECT_EQ(r.bit_depth, got.bit_depth) << name;
    EXPECT_TRUE(image.pixels == got.pixels) << name;
    EXPECT_TRUE(image.palette == got.palette) << name;
  }
}

TEST(WritePng, RefusesBadImagesAndKeepsTheOldFile) {
  struct Row {
    const char* name;
    platform::IndexedImage image;
    const char* reason;
  };
  // These three images each miss a limit by one: index 16 of 16 colours, 15 pixels for 16, and 257
  // colours where 256 are allowed.
  platform::IndexedImage index_past_end = test_image(4, 4, 16);
  index_past_end.pixels[9] = 16;
  platform::IndexedImage short_pixels = test_image(4, 4, 16);
  short_pixels.pixels.pop_back();
  platform::IndexedImage huge_palette = test_image(4, 4, 16);
  huge_palette.palette.resize(257);
  // The empty image has no palette either; its reason names the size because that is checked
  // first.
  const Row rows[] = {
      {"empty", {}, "image is 0 x 0"},
      {"pixel past palette", index_past_end, "pixel uses colour 16 of a 16-colour palette"},
      {"short pixels", short_pixels, "image has 15 pixels, expected 16"},
      {"no palette", {1, 1, {0}, {}}, "palette has 0 colours (1 to 256 allowed)"},
      {"huge palette", huge_palette, "palette has 257 colours (1 to 256 allowed)"},
  };
  ScratchDir dir;
  write_text(dir.file("shot.png"), "old");
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(write_png(dir.file("shot.png"), r.image, &error)) << r.name;
    EXPECT_EQ("cannot write " + dir.file("shot.png") + ": " + r.reason, error) << r.name;
  }
  EXPECT_EQ("old", read_text(dir.file("shot.png")));
  // The old file is alone in the folder, so no refusal left a temporary file behind.
  EXPECT_EQ(std::set<std::string>{"shot.png"}, dir.names());
}

TEST(WritePng, UnwritablePathFailsWithAMessage) {
  ScratchDir dir;
  std::string error;
  std::string path = dir.file("missing/shot.png");
  // The image is valid, so the error can come only from the path.
  EXPECT_FALSE(write_png(path, test_image(2, 2, 2), &error));
  EXPECT_EQ("cannot write " + path + ": No such file or directory", error);
  EXPECT_TRUE(dir.names().empty());
}

// A full disk (a copy of /dev/full) is named as such, not as libpng's "Write Error", however
// much of the picture went before.
TEST(WritePng, AFullDiskGivesTheSystemsReason) {
  ScratchDir dir;
  const std::string full = dir.file("full");
  // Making a device node takes privileges an ordinary user lacks, so the test is then skipped, not
  // failed.
  if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "no mknod";
  // From 4 pixels to 204,800 bytes of packed pixels before compression, with the same message
  // expected.
  for (int side : {2, 640}) {
    std::string error;
    EXPECT_FALSE(write_png(full, test_image(side, side, 16), &error)) << side;
    EXPECT_EQ("cannot write " + full + ": No space left on device", error) << side;
  }
}

}  // namespace
}  // namespace frontends::outputs
