// The PNG payload, base64 and the chunked APC commands of the kitty graphics protocol.
#include "frontends/terminal/kitty_encoder.h"

#include "frontends/outputs/png_file.h"

namespace frontends::terminal {

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const auto v = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]) << 16 |
                                              static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                              static_cast<std::uint8_t>(bytes[i + 2]));
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const auto v =
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]) << 16 |
                                   (two ? static_cast<std::uint8_t>(bytes[i + 1]) << 8 : 0));
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += two ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

namespace {

// The picture as a base64 PNG; empty when it cannot be encoded.
std::string png_base64(const platform::IndexedImage& image) {
  std::optional<std::vector<std::uint8_t>> png = outputs::encode_png(image, nullptr);
  if (!png) return {};
  return base64(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
}

}  // namespace

std::string encode_kitty(const platform::IndexedImage& image, const KittyBox& box) {
  const std::string payload = png_base64(picture::enlarge(image, box.scale));
  if (payload.empty()) return {};
  std::string out;
  for (std::size_t at = 0; at < payload.size(); at += kKittyChunk) {
    const bool last = at + kKittyChunk >= payload.size();
    out += "\x1b_G";
    if (at == 0) {
      // a=T: transmit and show; f=100: PNG; q=2: no replies; C=1: the cursor stays.
      out += "a=T,f=100,q=2,C=1,i=" + std::to_string(kKittyImageId) + ',';
      // c, r: the cells to stretch over; X, Y: where in the first cell the picture starts.
      if (box.cols > 0) {
        out += "c=" + std::to_string(box.cols) + ",r=" + std::to_string(box.rows) + ',';
      } else if (box.x_offset != 0 || box.y_offset != 0) {
        out += "X=" + std::to_string(box.x_offset) + ",Y=" + std::to_string(box.y_offset) + ',';
      }
    }
    out += last ? "m=0;" : "m=1;";
    out.append(payload, at, kKittyChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string encode_kitty_tile(const platform::IndexedImage& image, const picture::PixelRect& rect,
                              int scale) {
  const std::string payload = png_base64(picture::enlarge(picture::crop(image, rect), scale));
  if (payload.empty() || payload.size() > kKittyChunk) return {};
  // a=f: edit a frame; r=1: the picture's one frame; x, y: where the tile goes in it.
  return "\x1b_Ga=f,f=100,q=2,i=" + std::to_string(kKittyImageId) +
         ",r=1,x=" + std::to_string(rect.x * scale) + ",y=" + std::to_string(rect.y * scale) + ';' +
         payload + "\x1b\\";
}

std::string kitty_delete() {
  return "\x1b_Ga=d,d=I,i=" + std::to_string(kKittyImageId) + ",q=2\x1b\\";
}

}  // namespace frontends::terminal
