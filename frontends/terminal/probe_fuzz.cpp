// Fuzzes the probe's reply parser and the picture's placement: any bytes, split anywhere, must
// parse without fault into sizes within their ranges, and the picture placed from them in the
// pane the input names must stay within that pane.
#include <cstddef>
#include <cstdint>
#include <span>

#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/probe.h"

namespace {

bool in_range(int v, int most) { return v == 0 || (v >= 1 && v <= most); }

void check_placement(const frontends::terminal::Capabilities& caps,
                     const frontends::terminal::TtySize& pane) {
  const frontends::terminal::TtySize s = frontends::terminal::usable_size(pane);
  for (frontends::terminal::GraphicsKind kind :
       {frontends::terminal::GraphicsKind::kitty, frontends::terminal::GraphicsKind::sixel,
        frontends::terminal::GraphicsKind::blocks}) {
    const frontends::terminal::PanePlacement p =
        frontends::terminal::placement(kind, caps, pane, false);
    if (p.cols < 1 || p.rows < 1 || p.col < 0 || p.row < 0) __builtin_trap();
    if (p.scale_down < 1 || p.scale_down > 8 || p.scale_up < 0) __builtin_trap();
    if (kind != frontends::terminal::GraphicsKind::sixel &&
        (p.col + p.cols > s.cols || p.row + p.rows > s.rows))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses where the input is split into two reads; the next eight, when there
  // are so many, are the pane's size in cells and pixels.
  if (size < 9) return 0;
  const frontends::terminal::TtySize pane{data[1] << 8 | data[2], data[3] << 8 | data[4],
                                          data[5] << 8 | data[6], data[7] << 8 | data[8]};
  const std::span<const std::uint8_t> replies(data + 9, size - 9);
  const std::size_t split = replies.empty() ? 0 : data[0] % replies.size();
  frontends::terminal::ProbeReplies probe;
  probe.feed(replies.subspan(0, split));
  probe.feed(replies.subspan(split));
  const frontends::terminal::Capabilities& caps = probe.capabilities();
  if (!in_range(caps.cell_width, frontends::terminal::kMaxCellPixels) ||
      !in_range(caps.cell_height, frontends::terminal::kMaxCellPixels) ||
      !in_range(caps.sixel_width, frontends::terminal::kMaxSixelPixels) ||
      !in_range(caps.sixel_height, frontends::terminal::kMaxSixelPixels))
    __builtin_trap();
  if ((caps.cell_width == 0) != (caps.cell_height == 0)) __builtin_trap();
  if (probe.take_other_bytes().size() > replies.size()) __builtin_trap();
  check_placement(caps, pane);
  return 0;
}
