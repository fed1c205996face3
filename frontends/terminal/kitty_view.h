// Mode 12h through the kitty graphics protocol: the tiles of 32 x 32 pixels that changed, painted
// into the picture shown; the whole picture again (one PNG of about 20 KB) when the tiles would
// take more bytes than that, when the palette changed, or when the terminal shows nothing of it.
// The PNGs come from the pictures module: without it a frame is a stop with one line naming it.
#ifndef FRONTENDS_TERMINAL_KITTY_VIEW_H_
#define FRONTENDS_TERMINAL_KITTY_VIEW_H_

#include <cstddef>
#include <optional>
#include <string>

#include "frontends/terminal/graphics_view.h"
#include "platform/indexed_image.h"

namespace frontends::terminal {

class KittyView : public GraphicsView {
 public:
  // `in_tmux`: the commands go through tmux's passthrough.
  KittyView(const PanePlacement& placement, bool in_tmux)
      : placement_(placement), in_tmux_(in_tmux) {}

  std::string frame(const platform::IndexedImage& image, bool full) override;
  std::string clear() const override;

 private:
  // The changed tiles' frame edits; nothing when the whole picture is the better deal.
  std::optional<std::string> tile_updates(const platform::IndexedImage& image) const;

  PanePlacement placement_;
  bool in_tmux_;
  platform::IndexedImage shown_;
  std::size_t full_size_ = 0;  // bytes of the last whole picture
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_KITTY_VIEW_H_
