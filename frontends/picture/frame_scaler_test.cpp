// Whole scales repeat pixels; other factors average what each output pixel covers: worked
// cases, a brightness kept whatever the sizes, and the rows a change reaches.
#include "frontends/picture/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace frontends::picture {
namespace {

// A picture of grey levels: palette index i is grey i.
platform::IndexedImage greys(int width, int height, std::vector<std::uint8_t> pixels) {
  platform::IndexedImage image{width, height, std::move(pixels), {}};
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    image.palette.push_back({level, level, level});
  }
  return image;
}

// The frame's rows, each pixel's blue level (the red and green are the same for a grey).
std::vector<std::vector<int>> frame(const platform::IndexedImage& picture, int width, int height) {
  FrameScaler scaler(picture.width, picture.height, width, height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  scaler.draw(picture, argb_colours(picture), {0, height}, pixels.data(), width);
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < height; ++y) {
    std::vector<int> levels;
    bool opaque_grey = true;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = pixels[static_cast<std::size_t>(y * width + x)];
      opaque_grey = opaque_grey && argb >> 24 == 0xFF && (argb >> 16 & 0xFF) == (argb & 0xFF);
      levels.push_back(static_cast<int>(argb & 0xFF));
    }
    EXPECT_TRUE(opaque_grey) << "row " << y;
    rows.push_back(levels);
  }
  return rows;
}

using Rows = std::vector<std::vector<int>>;

TEST(FrameScaler, WorkedCases) {
  const struct {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> pixels;
    int frame_width, frame_height;
    Rows want;
  } cases[] = {
      {"whole scales each way",
       2,
       1,
       {10, 200},
       6,
       2,
       {{10, 10, 10, 200, 200, 200}, {10, 10, 10, 200, 200, 200}}},
      {"1.5: the middle pixel half of each", 2, 1, {0, 255}, 3, 1, {{0, 128, 255}}},
      // 2.4, as 400 lines in 960: 12 units a source row, 5 an output row.
      {"2.4 down",
       1,
       5,
       {0, 50, 100, 150, 200},
       1,
       12,
       {{0}, {0}, {30}, {50}, {60}, {100}, {100}, {140}, {150}, {170}, {200}, {200}}},
      // 0.75: 3 units a source pixel, 4 an output pixel; a thin line still shows.
      {"shrunk", 4, 1, {0, 0, 255, 0}, 3, 1, {{0, 128, 64}}},
      {"shrunk and stretched", 2, 2, {0, 255, 255, 0}, 1, 3, {{128}, {128}, {128}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frame(greys(c.width, c.height, c.pixels), c.frame_width, c.frame_height), c.want)
        << c.what;
  }
}

// Each output pixel's share of the picture: the frame's brightness, weighed by the output
// pixel's size in the picture, is the picture's, up to the rounding of each pixel; and a picture
// of one colour stays that colour exactly.
TEST(FrameScaler, KeepsTheBrightnessAtAnySizes) {
  std::mt19937 random(20);
  const int sizes[][4] = {{640, 400, 1280, 960}, {640, 400, 640, 480},   {320, 400, 1280, 960},
                          {640, 480, 500, 375},  {1056, 400, 1280, 960}, {7, 3, 11, 13},
                          {13, 11, 3, 7},        {640, 400, 400, 300}};
  for (const auto& s : sizes) {
    const std::string what = std::to_string(s[0]) + "x" + std::to_string(s[1]) + " to " +
                             std::to_string(s[2]) + "x" + std::to_string(s[3]);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s[0] * s[1]));
    double in_sum = 0;
    for (std::uint8_t& p : pixels) {
      p = static_cast<std::uint8_t>(random() % 256);
      in_sum += p;
    }
    double out_sum = 0;
    for (const std::vector<int>& row : frame(greys(s[0], s[1], pixels), s[2], s[3])) {
      for (int level : row) out_sum += level;
    }
    const double scale = static_cast<double>(s[0]) * s[1] / (static_cast<double>(s[2]) * s[3]);
    EXPECT_NEAR(out_sum * scale, in_sum, 0.5 * s[0] * s[1]) << what;
    const Rows flat =
        frame(greys(s[0], s[1], std::vector<std::uint8_t>(pixels.size(), 77)), s[2], s[3]);
    for (const std::vector<int>& row : flat) {
      for (int level : row) ASSERT_EQ(level, 77) << what;
    }
  }
}

// A change in some rows of the picture changes only the frame's rows that frame_rows names, and
// the first and last of those.
TEST(FrameScaler, FrameRowsAreTheRowsAChangeReaches) {
  const int sizes[][4] = {
      {4, 400, 4, 960}, {4, 400, 4, 480}, {4, 480, 4, 960}, {4, 480, 4, 375}, {4, 7, 4, 3}};
  for (const auto& s : sizes) {
    for (const RowSpan change :
         {RowSpan{0, 1}, RowSpan{5, 6}, RowSpan{2, 7}, RowSpan{s[1] - 1, s[1]}}) {
      const std::string what = std::to_string(s[1]) + " to " + std::to_string(s[3]) + ", rows " +
                               std::to_string(change.first) + "-" + std::to_string(change.last);
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s[0] * s[1]), 0);
      const Rows before = frame(greys(s[0], s[1], pixels), s[2], s[3]);
      for (int y = change.first; y < change.last; ++y) {
        for (int x = 0; x < s[0]; ++x) pixels[static_cast<std::size_t>(y * s[0] + x)] = 255;
      }
      const Rows after = frame(greys(s[0], s[1], pixels), s[2], s[3]);
      const RowSpan reached = FrameScaler(s[0], s[1], s[2], s[3]).frame_rows(change);
      ASSERT_LT(reached.first, reached.last) << what;
      const auto row_changed = [&](int y) {
        return before[static_cast<std::size_t>(y)] != after[static_cast<std::size_t>(y)];
      };
      for (int y = 0; y < s[3]; ++y) {
        if (y < reached.first || y >= reached.last) {
          EXPECT_FALSE(row_changed(y)) << what << " row " << y;
        }
      }
      EXPECT_TRUE(row_changed(reached.first)) << what;
      EXPECT_TRUE(row_changed(reached.last - 1)) << what;
    }
  }
}

}  // namespace
}  // namespace frontends::picture
