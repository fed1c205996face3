// frontends/outputs/png_file.h
// Screen pictures as palette PNG files, or as PNG bytes in memory, encoded by the pictures
// module (picture_codecs.h). When the module cannot be loaded, a picture fails with the line that
// names it.
#ifndef FRONTENDS_OUTPUTS_PNG_FILE_H_
#define FRONTENDS_OUTPUTS_PNG_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/outputs/atomic_file.h"
#include "platform/indexed_image.h"

namespace frontends::outputs {

// Writes `image` into `file` as a palette PNG (4 bits a pixel when the palette has at most 16
// colours, else 8) and commits it: the picture appears under the file's name only when
// complete. On failure returns false, gives the file up (the name stays as it was) and sets
// *error (when given) to "cannot write PATH: why". An image needs a width and height > 0,
// width * height pixels, 1 to 256 palette colours and no pixel past the palette's end.
// REQUIRES: `file` is open.
bool write_png(AtomicFile& file, const platform::IndexedImage& image, std::string* error);

// Whether PNGs can be written: true when the pictures module loads; else gives `file` up as
// write_png would and returns false with "cannot write PATH: why". For a picture that is written
// at the end of the run, so that a missing module ends the run before it starts.
bool can_write_png(AtomicFile& file, std::string* error);

// The same PNG in memory, compressed for speed (a picture sent to a terminal). Nothing, and
// *error set (when given), for an image write_png would refuse.
std::optional<std::vector<std::uint8_t>> encode_png(const platform::IndexedImage& image,
                                                    std::string* error);

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_PNG_FILE_H_
