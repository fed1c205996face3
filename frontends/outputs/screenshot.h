// The screen saved as a PNG once; `ScreenshotHost` says when.
#ifndef FRONTENDS_OUTPUTS_SCREENSHOT_H_
#define FRONTENDS_OUTPUTS_SCREENSHOT_H_

#include <string>

#include "frontends/outputs/atomic_file.h"
#include "platform/display.h"

namespace frontends::outputs {

class Screenshot {
 public:
  // Into `file`, opened for the picture before the run; nothing is saved when it is null.
  explicit Screenshot(AtomicFile* file) : file_(file) {}
  // Saves the display the first time it is called.
  void take(const platform::Display& display);
  // Why the picture could not be written, or an empty text.
  const std::string& error() const { return error_; }

 private:
  AtomicFile* file_;
  bool taken_ = false;
  std::string error_;
};

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_SCREENSHOT_H_
