// Indexed pictures for the kitty graphics protocol: a 4-bit palette PNG, base64, in chunks of at
// most 4096 bytes, placed over a box of cells and replacing the previous picture of the same id;
// and tiles painted into the picture shown.
#ifndef FRONTENDS_TERMINAL_KITTY_ENCODER_H_
#define FRONTENDS_TERMINAL_KITTY_ENCODER_H_

#include <string>
#include <string_view>

#include "frontends/picture/damage.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

inline constexpr int kKittyImageId = 1;
inline constexpr std::size_t kKittyChunk = 4096;

std::string base64(std::string_view bytes);

// How the terminal shows the picture from the cursor's cell: stretched over cols x rows cells,
// or (cols 0) each pixel as scale x scale of the terminal's, starting x_offset, y_offset pixels
// into the cell.
struct KittyBox {
  int cols = 0;
  int rows = 0;
  int scale = 1;
  int x_offset = 0;
  int y_offset = 0;
};

// The escape sequences that transmit `image` and show it at the cursor as `box` says, quietly
// (the terminal sends no reply) and without moving the cursor; empty when the image cannot be
// encoded.
std::string encode_kitty(const platform::IndexedImage& image, const KittyBox& box);

// A frame edit that paints `rect` of `image` into the picture shown (sent at `scale`), which the
// terminal redraws at once: one command of one chunk, since a frame edit sent in several chunks
// replaces the whole picture. Empty when the tile needs more than one chunk or cannot be encoded.
std::string encode_kitty_tile(const platform::IndexedImage& image, const picture::PixelRect& rect,
                              int scale);

// Deletes the picture and frees its data.
std::string kitty_delete();

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_KITTY_ENCODER_H_
