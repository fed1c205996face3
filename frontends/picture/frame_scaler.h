// The screen picture resampled to the size of its frame in a window, each axis on its own: by a
// whole number, each pixel repeated; by any other factor, each output pixel the average of the
// picture's pixels under it, each weighed by how much of it is covered. So every row of the
// picture gets the same height however the factor falls (a text row of 16 lines 38.4 pixels at
// 2.4), an edge blurs over one output pixel at most when the picture is enlarged, and a thin
// line still shows as a fainter one when it is shrunk.
#ifndef FRONTENDS_PICTURE_FRAME_SCALER_H_
#define FRONTENDS_PICTURE_FRAME_SCALER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/indexed_image.h"

namespace frontends::picture {

// A picture's colours as 0xAARRGGBB words, opaque, by palette index.
using ArgbColours = std::array<std::uint32_t, 256>;
ArgbColours argb_colours(const platform::IndexedImage& picture);

// Rows [first, last).
struct RowSpan {
  int first = 0;
  int last = 0;
};

class FrameScaler {
 public:
  // A picture of `width` x `height` to a frame of `frame_width` x `frame_height` (all at least
  // 1, at most 65535).
  FrameScaler(int width, int height, int frame_width, int frame_height);

  // The frame's rows that show something of the picture's rows `rows`.
  RowSpan frame_rows(RowSpan rows) const;
  // Draws the frame's rows `rows` from `picture` (of the size given): frame row y is the
  // frame_width words at out + y * stride.
  void draw(const platform::IndexedImage& picture, const ArgbColours& colours, RowSpan rows,
            std::uint32_t* out, std::ptrdiff_t stride);

 private:
  // One axis, measured in units of which a source pixel is `source_units` long and an output
  // pixel `total` (the two sizes over their greatest common divisor): for each output pixel,
  // the source pixels under it with the units of each it covers, which add up to `total`.
  struct Axis {
    Axis(int in, int out);
    int in;
    int out;
    std::int64_t source_units;
    std::int64_t total;
    bool whole;                  // out is a multiple of in: one source pixel each
    std::vector<int> first_tap;  // output pixel i's taps are [first_tap[i], first_tap[i + 1])
    std::vector<int> source;
    std::vector<std::uint32_t> weight;
  };

  // Row `y` of the frame into `out`.
  void frame_row(const platform::IndexedImage& picture, const ArgbColours& colours, int y,
                 std::uint32_t* out);
  // Whether frame row `y` is the one before it again: both the same single row of the picture.
  bool repeats_row_above(int y) const;

  Axis across_;
  Axis down_;
  std::vector<std::uint32_t> sums_;  // red, green, blue sums of the row being made
};

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_FRAME_SCALER_H_
