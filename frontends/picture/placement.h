// Where the screen picture goes in a window or a terminal pane: the largest whole-number scale
// that fits, centred, with black bars around it; in a window smaller than the picture, the
// picture shrunk to fit.
#ifndef FRONTENDS_PICTURE_PLACEMENT_H_
#define FRONTENDS_PICTURE_PLACEMENT_H_

namespace frontends::picture {

struct Placement {
  int scale = 1;  // the whole-number scale; 0 when the window is smaller than the picture
  int x = 0;      // left edge in the window
  int y = 0;
  int width = 0;  // the picture's size in the window
  int height = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

Placement place_picture(int window_width, int window_height, int width, int height);

// The whole-number scale a new window opens with: as large as fits in nine tenths of the
// usable desktop, at least 1.
int opening_scale(int desktop_width, int desktop_height, int width, int height);

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_PLACEMENT_H_
