// The SDL window that shows the screen picture: resizable, never smaller than 640 x 480, the
// picture scaled by a whole number with nearest-neighbour sampling and centred on black.
#ifndef FRONTENDS_WINDOW_WINDOW_VIEW_H_
#define FRONTENDS_WINDOW_WINDOW_VIEW_H_

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/window/placement.h"
#include "platform/indexed_image.h"

namespace frontends {

class WindowView {
 public:
  // Opens the window titled "rings"; throws platform::HostStop (status 1) when it cannot.
  WindowView();
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows `picture` (palette indices and their colours) as the window's whole content.
  void show(const platform::IndexedImage& picture);
  // Where the last picture went, in output pixels.
  const Placement& placement() const { return placement_; }

 private:
  struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };

  void fit_texture(int width, int height);

  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Renderer, Deleter> renderer_;
  std::unique_ptr<SDL_Texture, Deleter> texture_;
  int texture_width_ = 0;
  int texture_height_ = 0;
  std::vector<std::uint32_t> argb_;
  Placement placement_;
};

}  // namespace frontends

#endif  // FRONTENDS_WINDOW_WINDOW_VIEW_H_
