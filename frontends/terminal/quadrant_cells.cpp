// The unknown keys' samples in one batch for the worker; its glyphs and colours in the depth.
#include "frontends/terminal/quadrant_cells.h"

#include <algorithm>
#include <array>
#include <optional>

namespace frontends::terminal {
namespace {

// The glyph of each quadrant pattern: bit 0 the top left quadrant in the foreground, bit 1 the
// top right, bit 2 the bottom left, bit 3 the bottom right.
constexpr std::array<char32_t, 16> kQuadrantGlyphs = {
    U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛', U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};
constexpr int kBlank = 0;
constexpr int kFull = 15;

// The pattern of `glyph`; nothing for a glyph that is none of them.
std::optional<int> pattern_of(char32_t glyph) {
  const auto* it = std::find(kQuadrantGlyphs.begin(), kQuadrantGlyphs.end(), glyph);
  if (it == kQuadrantGlyphs.end()) return std::nullopt;
  return static_cast<int>(it - kQuadrantGlyphs.begin());
}

// The worker gets the unknown cells in rows of this many, and at most kBatchCells at once: a
// whole picture of cells never seen (after a resize) is worked out in batches of small memory.
constexpr std::size_t kBatchColumns = 32;
constexpr std::size_t kBatchCells = 32 * kBatchColumns;
constexpr int kHalf = kArtSamples / 2;

// Fills cell `n` of the batch (rows of kBatchColumns cells of kArtSamples^2 samples) with the
// colours of its quadrants.
void fill_cell(std::vector<std::uint8_t>& rgba, std::size_t n, QuadrantKey key,
               const std::vector<platform::Rgb8>& palette) {
  const std::size_t width = kBatchColumns * kArtSamples;
  const std::size_t left = n % kBatchColumns * kArtSamples;
  const std::size_t top = n / kBatchColumns * kArtSamples;
  for (int y = 0; y < kArtSamples; ++y) {
    for (int x = 0; x < kArtSamples; ++x) {
      const int quadrant = (y < kHalf ? 0 : 2) + (x < kHalf ? 0 : 1);
      const platform::Rgb8 c = palette[(key >> (4 * quadrant)) & 15];
      std::uint8_t* sample =
          rgba.data() +
          ((top + static_cast<std::size_t>(y)) * width + left + static_cast<std::size_t>(x)) * 4;
      sample[0] = c.r;
      sample[1] = c.g;
      sample[2] = c.b;
      sample[3] = 0xFF;
    }
  }
}

platform::Rgb8 rgb(std::uint32_t c) {
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
          static_cast<std::uint8_t>(c)};
}

int lightness(std::uint32_t c) {
  const platform::Rgb8 v = rgb(c);
  return v.r + v.g + v.b;
}

}  // namespace

void QuadrantCells::learn(std::span<const QuadrantKey> keys,
                          const std::vector<platform::Rgb8>& palette) {
  if (palette != palette_) {
    cells_.clear();
    palette_ = palette;
  }
  unknown_.clear();
  for (QuadrantKey key : keys) {
    if (cells_.try_emplace(key).second) unknown_.push_back(key);
  }
  for (std::size_t first = 0; first < unknown_.size(); first += kBatchCells) {
    work_out(std::span(unknown_).subspan(first, std::min(kBatchCells, unknown_.size() - first)));
  }
}

void QuadrantCells::work_out(std::span<const QuadrantKey> keys) {
  const std::size_t rows = (keys.size() + kBatchColumns - 1) / kBatchColumns;
  rgba_.assign(kBatchColumns * kArtSamples * rows * kArtSamples * 4, 0);
  for (std::size_t n = 0; n < keys.size(); ++n) fill_cell(rgba_, n, keys[n], palette_);
  art_.resize(kBatchColumns * rows);
  worker_->cells(rgba_, static_cast<int>(kBatchColumns), static_cast<int>(rows), art_);
  for (std::size_t n = 0; n < keys.size(); ++n) cells_[keys[n]] = term_cell(art_[n]);
}

TermCell QuadrantCells::term_cell(const ArtCell& art) const {
  const std::uint32_t fg = colour_number(depth_, rgb(art.fg), palette_);
  const std::uint32_t bg = colour_number(depth_, rgb(art.bg), palette_);
  // Any other glyph (none is asked for) is sent as a blank: never a byte the terminal would take
  // as a command.
  const int pattern = pattern_of(art.ch).value_or(kBlank);
  if (pattern == kBlank || pattern == kFull || fg == bg) {
    const std::uint32_t c = pattern == kFull ? fg : bg;
    const bool as_foreground = depth_ == ColourDepth::ansi16 && bright(c);
    return {kQuadrantGlyphs[as_foreground ? kFull : kBlank], c, c};
  }
  // The lighter colour in front, so that the background stays the same over the picture's
  // background; with 16 colours a bright one, where only one is.
  bool swap = lightness(art.bg) > lightness(art.fg);
  if (depth_ == ColourDepth::ansi16 && bright(fg) != bright(bg)) swap = bright(bg);
  if (swap) return {kQuadrantGlyphs[static_cast<std::size_t>(kFull - pattern)], bg, fg};
  return {kQuadrantGlyphs[static_cast<std::size_t>(pattern)], fg, bg};
}

}  // namespace frontends::terminal
