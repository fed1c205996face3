// The picture the window's save key keeps: the machine's own pixels, as `--screenshot` writes
// them (no window scaling, no blinking cursor), in a PNG named after the local time,
// "rings-YYYYMMDD-HHMMSS.png" ("-2", "-3", ... before ".png" when the name is taken).
#ifndef FRONTENDS_WINDOW_PICTURE_SAVE_H_
#define FRONTENDS_WINDOW_PICTURE_SAVE_H_

#include <ctime>
#include <string>

#include "platform/display.h"

namespace frontends::window {

struct SavedPicture {
  std::string name;   // the file's name in the folder
  std::string error;  // why it could not be written ("cannot write PATH: why"), or empty
};

// Saves `display` in `folder` ("." for the current one), the name from the time `now`.
SavedPicture save_picture(const platform::Display& display, const std::string& folder,
                          std::time_t now);

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_PICTURE_SAVE_H_
