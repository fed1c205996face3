// Palette PNG encoding with libpng, written to a stream or into memory.
#include "frontends/outputs/png_encoder.h"

#include <png.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace frontends::outputs {
namespace {

constexpr std::size_t kMaxColoursAt4Bits = 16;

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Where the encoded bytes go: a file, or the end of a byte vector.
struct Sink {
  std::FILE* file = nullptr;
  std::vector<std::uint8_t>* memory = nullptr;
};

void append_to_memory(png_structp png, png_bytep data, png_size_t length) {
  auto* memory = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  memory->insert(memory->end(), data, data + length);
}

void flush_memory(png_structp) {}

// libpng's own writer says only "Write Error": the system's reason is kept instead.
void write_to_file(png_structp png, png_bytep data, png_size_t length) {
  if (std::fwrite(data, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) < length)
    png_error(png, std::strerror(errno != 0 ? errno : EIO));
}

void flush_file(png_structp png) {
  if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0)
    png_error(png, std::strerror(errno));
}

// libpng reports errors by longjmp back into this function, so nothing with a destructor may be
// alive in it between setjmp and the end.
bool encode(Sink sink, const platform::IndexedImage& image, const png_color* palette,
            std::string* message) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, message, on_png_error, on_png_warning);
  if (png == nullptr) {
    *message = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    *message = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  int bit_depth = image.palette.size() <= kMaxColoursAt4Bits ? 4 : 8;
  if (sink.file != nullptr) {
    png_set_write_fn(png, sink.file, write_to_file, flush_file);
  } else {
    png_set_write_fn(png, sink.memory, append_to_memory, flush_memory);
    png_set_compression_level(png, 1);  // shown at once, not kept: speed over size
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), bit_depth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(image.palette.size()));
  png_write_info(png, info);
  // Pixels come one index a byte; at 4 bits libpng packs two into each byte of the file.
  png_set_packing(png);
  const std::size_t stride = static_cast<std::size_t>(image.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    png_write_row(png, image.pixels.data() + y * stride);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<png_color> png_palette(const platform::IndexedImage& image) {
  std::vector<png_color> palette;
  for (const platform::Rgb8& c : image.palette) palette.push_back({c.r, c.g, c.b});
  return palette;
}

}  // namespace

bool encode_png_with_libpng(const platform::IndexedImage& image, std::FILE* file,
                            std::vector<std::uint8_t>* memory, std::string* why) {
  return encode(Sink{file, memory}, image, png_palette(image).data(), why);
}

}  // namespace frontends::outputs
