// Mode 12h as character art: libchafa picks a half block or quadrant and two colours for each
// cell; only the cells that changed are sent again.
#ifndef FRONTENDS_TERMINAL_BLOCKS_VIEW_H_
#define FRONTENDS_TERMINAL_BLOCKS_VIEW_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/terminal/graphics_view.h"

namespace terminal {

struct ArtCell {
  char32_t ch = ' ';
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
  friend bool operator==(const ArtCell&, const ArtCell&) = default;
};

class BlocksView : public GraphicsView {
 public:
  // The picture covers `placement`'s cells.
  explicit BlocksView(const Placement& placement);
  ~BlocksView() override;
  BlocksView(const BlocksView&) = delete;
  BlocksView& operator=(const BlocksView&) = delete;

  std::string frame(const platform::IndexedImage& image, bool full) override;

 private:
  struct Chafa;
  std::unique_ptr<Chafa> chafa_;
  Placement placement_;
  std::vector<ArtCell> shown_;  // what the terminal shows, empty when unknown
  std::vector<std::uint8_t> rgba_;
};

}  // namespace terminal

#endif  // FRONTENDS_TERMINAL_BLOCKS_VIEW_H_
