// Integer scaling keeps every pixel square and sharp; below a scale of 1 the picture keeps its
// shape and shrinks, rather than lose its edges.
#include "frontends/picture/placement.h"

#include <algorithm>

#include "platform/display.h"

namespace frontends::picture {

Placement place_picture(int window_width, int window_height, int width, int height) {
  Placement p;
  p.scale = std::min(window_width / width, window_height / height);
  if (p.scale >= 1) {
    p.width = width * p.scale;
    p.height = height * p.scale;
  } else if (window_width * height <= window_height * width) {  // the width decides
    p.width = window_width;
    p.height = std::max(1, (height * window_width + width / 2) / width);
  } else {
    p.height = window_height;
    p.width = std::max(1, (width * window_height + height / 2) / height);
  }
  p.x = (window_width - p.width) / 2;
  p.y = (window_height - p.height) / 2;
  return p;
}

Placement place_stage(int window_width, int window_height, int width, int height, Aspect aspect) {
  if (aspect == Aspect::square) return place_picture(window_width, window_height, width, height);
  Placement p =
      place_picture(window_width, window_height, platform::kScreenWidth, platform::kScreenHeight);
  if (p.width != width * p.scale || p.height != height * p.scale) p.scale = 0;
  return p;
}

int opening_scale(int desktop_width, int desktop_height, int width, int height) {
  return std::max(1, std::min(desktop_width * 9 / 10 / width, desktop_height * 9 / 10 / height));
}

}  // namespace frontends::picture
