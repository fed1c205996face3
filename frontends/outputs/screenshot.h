// The screen saved as a PNG once; `ScreenshotHost` says when.
#ifndef FRONTENDS_OUTPUTS_SCREENSHOT_H_
#define FRONTENDS_OUTPUTS_SCREENSHOT_H_

#include <string>

#include "platform/display.h"

namespace frontends::outputs {

class Screenshot {
 public:
  explicit Screenshot(std::string path) : path_(std::move(path)) {}
  // Saves the display the first time it is called (nothing when no path was given).
  void take(const platform::Display& display);
  // Why the picture could not be written, or an empty text.
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  bool taken_ = false;
  std::string error_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_SCREENSHOT_H_
