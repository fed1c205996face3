// Where the screen picture goes in a window or a terminal pane: the largest whole-number scale
// that fits, centred, with black bars around it; in a window smaller than the picture, the
// picture shrunk to fit. In a window, every text mode can fill the 4:3 frame of the graphics
// screen, as it filled the PC's monitor.
#ifndef FRONTENDS_PICTURE_PLACEMENT_H_
#define FRONTENDS_PICTURE_PLACEMENT_H_

namespace frontends::picture {

struct Placement {
  int scale = 1;  // the whole-number scale; 0 when the picture is not shown at one (shrunk, or
                  // stretched to the monitor's shape)
  int x = 0;      // left edge in the window
  int y = 0;
  int width = 0;  // the picture's size in the window
  int height = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

Placement place_picture(int window_width, int window_height, int width, int height);

// The shape a window shows the picture in: the PC monitor's, on which every mode, 640 x 400 text
// and 640 x 480 graphics alike, filled the same 4:3 screen; or square pixels.
enum class Aspect { monitor, square };

// The picture's place in a window: with square pixels, place_picture's; on the monitor's shape,
// the frame place_picture gives the 640 x 480 graphics screen, whatever the picture's own size.
Placement place_stage(int window_width, int window_height, int width, int height, Aspect aspect);

// The whole-number scale a new window opens with: as large as fits in nine tenths of the
// usable desktop, at least 1.
int opening_scale(int desktop_width, int desktop_height, int width, int height);

}  // namespace frontends::picture

#endif  // FRONTENDS_PICTURE_PLACEMENT_H_
