// The taps of each axis worked out once; a row of the frame is its source rows' taps summed.
#include "frontends/picture/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace frontends::picture {

// Red 1, green 2, blue 3 becomes 0xFF010203. Indices beyond the palette stay 0, which is
// transparent black, and palette entries past 256 are ignored.
ArgbColours argb_colours(const platform::IndexedImage& picture) {
  ArgbColours colours{};
  for (std::size_t i = 0; i < picture.palette.size() && i < colours.size(); ++i) {
    const platform::Rgb8 c = picture.palette[i];
    colours[i] = 0xFF000000U | static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
  }
  return colours;
}

// For 400 rows to 960 the divisor is 80, so a source row is 12 units and an output row 5. Both
// sizes then span the same length, 400 * 12 = 960 * 5, so the taps never run past the last source
// pixel. `whole` is worked out from `total`, which must stay declared before it.
FrameScaler::Axis::Axis(int in_size, int out_size)
    : in(in_size),
      out(out_size),
      source_units(out_size / std::gcd(in_size, out_size)),
      total(in_size / std::gcd(in_size, out_size)),
      whole(total == 1) {
  first_tap.reserve(static_cast<std::size_t>(out) + 1);
  for (std::int64_t o = 0; o < out; ++o) {
    first_tap.push_back(static_cast<int>(source.size()));
    const std::int64_t begin = o * total;
    const std::int64_t end = begin + total;
    for (std::int64_t s = begin / source_units; s * source_units < end; ++s) {
      // The overlap of the output pixel with source pixel s. With 12 and 5 units, output row 2
      // spans 10 to 15: 2 units of source row 0 and 3 of row 1.
      const std::int64_t covered =
          std::min(end, (s + 1) * source_units) - std::max(begin, s * source_units);
      source.push_back(static_cast<int>(s));
      weight.push_back(static_cast<std::uint32_t>(covered));
    }
  }
  // A closing entry, so that the last output pixel also has a first_tap[i + 1].
  first_tap.push_back(static_cast<int>(source.size()));
}

FrameScaler::FrameScaler(int width, int height, int frame_width, int frame_height)
    : across_(width, frame_width), down_(height, frame_height) {}

// The start is rounded down and the end up, so rows only partly covered count too. With 12 and 5
// units, source row 5 spans 60 to 72 and reaches frame rows 12 to 14, returned as {12, 15}.
RowSpan FrameScaler::frame_rows(RowSpan rows) const {
  const std::int64_t first = rows.first * down_.source_units / down_.total;
  const std::int64_t last = (rows.last * down_.source_units + down_.total - 1) / down_.total;
  return {static_cast<int>(std::clamp<std::int64_t>(first, 0, down_.out)),
          static_cast<int>(std::clamp<std::int64_t>(last, 0, down_.out))};
}

// Two rows that each have a single tap on the same source row are identical, whatever the weights;
// a row blending two source rows is never taken as a repeat.
bool FrameScaler::repeats_row_above(int y) const {
  const auto at = static_cast<std::size_t>(y);
  const auto single = [&](std::size_t o) {
    return down_.first_tap[o + 1] - down_.first_tap[o] == 1;
  };
  return y > 0 && single(at) && single(at - 1) &&
         down_.source[static_cast<std::size_t>(down_.first_tap[at])] ==
             down_.source[static_cast<std::size_t>(down_.first_tap[at - 1])];
}

void FrameScaler::draw(const platform::IndexedImage& picture, const ArgbColours& colours,
                       RowSpan rows, std::uint32_t* out, std::ptrdiff_t stride) {
  for (int y = rows.first; y < rows.last; ++y) {
    std::uint32_t* line = out + y * stride;
    // The first row asked for is drawn even if it repeats the one above, because that one lies
    // outside `rows` and this call has not drawn it.
    if (y > rows.first && repeats_row_above(y)) {
      std::memcpy(line, line - stride, static_cast<std::size_t>(across_.out) * sizeof *line);
    } else {
      frame_row(picture, colours, y, line);
    }
  }
}

// There are three ways through: one source row with a whole factor across is copied as colours; a
// whole factor across with several source rows sums once per picture pixel; otherwise each output
// pixel sums its taps on both axes.
void FrameScaler::frame_row(const platform::IndexedImage& picture, const ArgbColours& colours,
                            int y, std::uint32_t* out) {
  // Across by a whole number, each pixel of the picture is repeated, its sums made once.
  const int scale = across_.whole ? across_.out / across_.in : 1;
  const auto add = [](std::uint32_t* sum, std::uint32_t c, std::uint32_t w) {
    sum[0] += (c >> 16 & 0xFF) * w;
    sum[1] += (c >> 8 & 0xFF) * w;
    sum[2] += (c & 0xFF) * w;
  };
  const auto row_of = [&](int t) {
    return &picture.pixels[static_cast<std::size_t>(down_.source[static_cast<std::size_t>(t)]) *
                           static_cast<std::size_t>(picture.width)];
  };
  const int first = down_.first_tap[static_cast<std::size_t>(y)];
  const int last = down_.first_tap[static_cast<std::size_t>(y) + 1];
  if (last - first == 1 && across_.whole) {  // pixels repeated: no sums
    const std::uint8_t* in = row_of(first);
    for (int x = 0; x < across_.in; ++x) {
      for (int copy = 0; copy < scale; ++copy) *out++ = colours[in[x]];
    }
    return;
  }
  const int sums_width = across_.whole ? across_.in : across_.out;
  // The sums add up over the source rows, so they must start at zero for each frame row. The
  // buffer is a member and is overwritten by each such row, so one scaler cannot draw from two
  // threads at once.
  sums_.assign(static_cast<std::size_t>(sums_width) * 3, 0);
  for (int t = first; t < last; ++t) {
    const std::uint8_t* in = row_of(t);
    const std::uint32_t down_weight = down_.weight[static_cast<std::size_t>(t)];
    std::uint32_t* sum = sums_.data();
    for (std::size_t x = 0; x < static_cast<std::size_t>(sums_width); ++x, sum += 3) {
      if (across_.whole) {
        add(sum, colours[in[x]], down_weight);
        continue;
      }
      const auto end = static_cast<std::size_t>(across_.first_tap[x + 1]);
      for (auto h = static_cast<std::size_t>(across_.first_tap[x]); h < end; ++h)
        add(sum, colours[in[across_.source[h]]], down_weight * across_.weight[h]);
    }
  }
  // The weights of one pixel add up to this product; with a whole factor across, that side's total
  // is 1 and only the weights down count.
  const auto total = static_cast<std::uint32_t>(down_.total * across_.total);
  const std::uint32_t* sum = sums_.data();
  for (int x = 0; x < sums_width; ++x, sum += 3) {
    // Half of the total is added to round to nearest: 0 and 255 at equal weights of 1 give (255 +
    // 1) / 2 = 128. A single flat colour comes back exactly.
    const std::uint32_t c = 0xFF000000U | (sum[0] + total / 2) / total << 16 |
                            (sum[1] + total / 2) / total << 8 | (sum[2] + total / 2) / total;
    for (int copy = 0; copy < scale; ++copy) *out++ = c;
  }
}

}  // namespace frontends::picture
