// Integer scaling keeps every pixel square and sharp.
#include "frontends/window/placement.h"

#include <algorithm>

namespace frontends {

Placement place_picture(int window_width, int window_height, int width, int height) {
  Placement p;
  p.scale = std::max(1, std::min(window_width / width, window_height / height));
  p.x = (window_width - width * p.scale) / 2;
  p.y = (window_height - height * p.scale) / 2;
  return p;
}

int opening_scale(int desktop_width, int desktop_height, int width, int height) {
  return std::max(1, std::min(desktop_width * 9 / 10 / width, desktop_height * 9 / 10 / height));
}

}  // namespace frontends
