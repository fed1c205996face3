// The SDL window that shows the screen picture: resizable, 640 x 480 at the least where the
// window manager keeps to it, the picture centred on black in the frame its aspect gives it
// (picture/placement.h): scaled by a whole number with sharp pixels where it can be, otherwise
// resampled to the frame (picture/frame_scaler.h), a text mode stretched to the monitor's 4:3
// shape or the picture shrunk in a window smaller than itself. The picture is drawn into the
// window's own surface, and only the rows that changed are sent again.
#ifndef FRONTENDS_WINDOW_WINDOW_VIEW_H_
#define FRONTENDS_WINDOW_WINDOW_VIEW_H_

#include <SDL_surface.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "frontends/picture/frame_scaler.h"
#include "frontends/picture/placement.h"
#include "platform/indexed_image.h"

namespace frontends::window {

class WindowView {
 public:
  // Opens the window titled "rings" on SDL's video, started already, showing pictures in
  // `aspect`; throws platform::HostStop (status 1) when it cannot.
  explicit WindowView(picture::Aspect aspect);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows `picture` (palette indices and their colours) as the window's whole content: all of
  // it when `whole` (the window was exposed or resized), else the rows that changed since the
  // last picture shown.
  void show(const platform::IndexedImage& picture, bool whole);
  // Where the last picture went, in output pixels.
  const picture::Placement& placement() const { return placement_; }
  SDL_Window* window() const { return window_.get(); }

 private:
  struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  // Source rows [first, last) of the picture, or none.
  struct Rows {
    int first = 0;
    int last = 0;
  };

  Rows changed_rows(const platform::IndexedImage& picture) const;
  // The frame the size of the window's surface, in ARGB whatever the surface's own format.
  void fit_frame(int width, int height);

  picture::Aspect aspect_;
  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Surface, Deleter> frame_;
  platform::IndexedImage shown_;  // the picture in the window
  picture::Placement placement_;
  std::optional<picture::FrameScaler> scaler_;  // the shown picture to placement_
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_VIEW_H_
