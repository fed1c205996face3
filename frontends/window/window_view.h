// The SDL window that shows the screen picture: resizable, 640 x 480 at the least where the
// window manager keeps to it, the picture scaled by a whole number with nearest-neighbour
// sampling and centred on black, or shrunk smoothly to fit a window smaller than itself. The
// picture is drawn into the window's own surface, and only the rows that changed are sent again.
#ifndef FRONTENDS_WINDOW_WINDOW_VIEW_H_
#define FRONTENDS_WINDOW_WINDOW_VIEW_H_

#include <SDL_surface.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/picture/placement.h"
#include "platform/indexed_image.h"

namespace frontends::window {

class WindowView {
 public:
  // Opens the window titled "rings" on SDL's video, started already; throws platform::HostStop
  // (status 1) when it cannot.
  WindowView();
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows `picture` (palette indices and their colours) as the window's whole content: all of
  // it when `whole` (the window was exposed or resized), else the rows that changed since the
  // last picture shown.
  void show(const platform::IndexedImage& picture, bool whole);
  // Where the last picture went, in output pixels.
  const picture::Placement& placement() const { return placement_; }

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
  void draw_scaled(const platform::IndexedImage& picture, Rows rows);
  void draw_shrunk(const platform::IndexedImage& picture);

  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Surface, Deleter> frame_;
  std::unique_ptr<SDL_Surface, Deleter> shrunk_source_;  // the picture in colour, to shrink
  platform::IndexedImage shown_;                         // the picture in the window
  std::vector<std::uint32_t> row_;                       // one scaled output row
  picture::Placement placement_;
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_WINDOW_VIEW_H_
