// Tile edits while they cost less than the whole picture, the whole picture otherwise.
#include "frontends/terminal/kitty_view.h"

#include <algorithm>

#include "frontends/outputs/picture_codecs.h"
#include "frontends/picture/damage.h"
#include "frontends/terminal/kitty_encoder.h"
#include "frontends/terminal/probe.h"
#include "platform/host.h"

namespace frontends::terminal {
namespace {

constexpr int kTile = 32;

}  // namespace

std::string KittyView::frame(const platform::IndexedImage& image, bool full) {
  if (std::string why; outputs::picture_codecs(&why) == nullptr)
    throw platform::HostStop{1, "rings: cannot show kitty graphics: " + why};
  if (!full && !picture::needs_full_frame(shown_, image)) {
    const std::optional<std::string> tiles = tile_updates(image);
    if (tiles) {
      shown_ = image;
      return *tiles;
    }
  }
  shown_ = image;
  KittyBox box{placement_.cols, placement_.rows};
  if (placement_.scale_up > 0)
    box = {0, 0, placement_.scale_up, placement_.x_offset, placement_.y_offset};
  std::string out =
      cursor_to(placement_.row, placement_.col) + passthrough(encode_kitty(image, box), in_tmux_);
  full_size_ = out.size();
  return out;
}

std::string KittyView::clear() const { return passthrough(kitty_delete(), in_tmux_); }

std::optional<std::string> KittyView::tile_updates(const platform::IndexedImage& image) const {
  std::string out;
  for (const picture::PixelRect& tile : picture::changed_tiles(shown_, image, kTile, kTile)) {
    const std::string edit = encode_kitty_tile(image, tile, std::max(1, placement_.scale_up));
    if (edit.empty()) return std::nullopt;
    out += passthrough(edit, in_tmux_);
    if (out.size() >= full_size_) return std::nullopt;
  }
  return out;
}

}  // namespace frontends::terminal
