// Where the screen picture goes in the window: the largest whole-number scale that fits, centred,
// with black bars around it.
#ifndef FRONTENDS_WINDOW_PLACEMENT_H_
#define FRONTENDS_WINDOW_PLACEMENT_H_

namespace frontends {

struct Placement {
  int scale = 1;
  int x = 0;  // left edge in the window; negative when a window too small crops the picture
  int y = 0;
};

Placement place_picture(int window_width, int window_height, int width, int height);

// The whole-number scale a new window opens with: as large as fits in nine tenths of the
// usable desktop, at least 1.
int opening_scale(int desktop_width, int desktop_height, int width, int height);

}  // namespace frontends

#endif  // FRONTENDS_WINDOW_PLACEMENT_H_
