// Rendering the display and writing it as a PNG.
#include "frontends/outputs/screenshot.h"

#include "frontends/outputs/png_file.h"
#include "platform/screen_image.h"

namespace frontends::outputs {

void Screenshot::take(const platform::Display& display) {
  if (file_ == nullptr || taken_) return;
  taken_ = true;
  std::string error;
  if (!outputs::write_png(*file_, platform::screen_image(display), &error))
    error_ = "rings: " + error;
}

}  // namespace frontends::outputs
