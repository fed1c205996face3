// Indexed pictures for the kitty graphics protocol: a 4-bit palette PNG, base64, in chunks of at
// most 4096 bytes, placed over a box of cells and replacing the previous picture of the same id.
#ifndef FRONTENDS_TERMINAL_KITTY_ENCODER_H_
#define FRONTENDS_TERMINAL_KITTY_ENCODER_H_

#include <string>
#include <string_view>

#include "platform/indexed_image.h"

namespace terminal {

inline constexpr int kKittyImageId = 1;
inline constexpr std::size_t kKittyChunk = 4096;

std::string base64(std::string_view bytes);

// The escape sequences that transmit `image` and show it at the cursor over cols x rows cells,
// quietly (the terminal sends no reply) and without moving the cursor; empty when the image
// cannot be encoded.
std::string encode_kitty(const platform::IndexedImage& image, int cols, int rows);

// Deletes the picture and frees its data.
std::string kitty_delete();

}  // namespace terminal

#endif  // FRONTENDS_TERMINAL_KITTY_ENCODER_H_
