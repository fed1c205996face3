// Palette indices become ARGB words in a frame the size of the window, row by row through the
// frame scaler; the changed band of the frame goes to the window's surface and only that band is
// sent to the display.
#include "frontends/window/window_view.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "frontends/window/window_system.h"
#include "platform/display.h"
#include "platform/host.h"

namespace frontends::window {
namespace {

[[noreturn]] void fail(const char* what) {
  throw platform::HostStop{
      1, std::string("rings: cannot open the window: ") + what + ": " + SDL_GetError()};
}

int desktop_scale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return picture::opening_scale(usable.w, usable.h, platform::kScreenWidth,
                                platform::kScreenHeight);
}

std::uint32_t* row_at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * s->pitch) +
         x;
}

}  // namespace

WindowView::WindowView(picture::Aspect aspect) : aspect_(aspect) {
  // On X11 the window's surface is its own pixels in shared memory, so that a changed band is
  // all that is sent; through a texture (SDL's choice when it has OpenGL) every update draws the
  // whole window again. Other drivers have only the texture.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int scale = desktop_scale();
  window_.reset(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 platform::kScreenWidth * scale, platform::kScreenHeight * scale,
                                 SDL_WINDOW_RESIZABLE));
  if (!window_) fail("window");
  SDL_SetWindowMinimumSize(window_.get(), platform::kScreenWidth, platform::kScreenHeight);
  if (SDL_GetWindowSurface(window_.get()) == nullptr) fail("window surface");
  SDL_StartTextInput();
}

WindowView::~WindowView() {
  frame_.reset();
  window_.reset();
}

WindowView::Rows WindowView::changed_rows(const platform::IndexedImage& picture) const {
  const auto w = static_cast<std::size_t>(picture.width);
  const auto same = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * w;
    return std::memcmp(&picture.pixels[at], &shown_.pixels[at], w) == 0;
  };
  Rows rows{0, picture.height};
  while (rows.first < rows.last && same(rows.first)) ++rows.first;
  while (rows.last > rows.first && same(rows.last - 1)) --rows.last;
  return rows;
}

void WindowView::fit_frame(int width, int height) {
  if (frame_ && frame_->w == width && frame_->h == height) return;
  frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!frame_) fail("frame");
  SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
}

void WindowView::show(const platform::IndexedImage& picture, bool whole) {
  SDL_Surface* out = SDL_GetWindowSurface(window_.get());
  if (out == nullptr) fail("window surface");
  fit_frame(out->w, out->h);
  const picture::Placement p =
      picture::place_stage(out->w, out->h, picture.width, picture.height, aspect_);
  whole = whole || p != placement_ || picture.width != shown_.width ||
          picture.height != shown_.height || picture.palette != shown_.palette;
  const Rows rows = whole ? Rows{0, picture.height} : changed_rows(picture);
  if (rows.first == rows.last) return;
  if (whole) {
    placement_ = p;
    scaler_.emplace(picture.width, picture.height, p.width, p.height);
    SDL_FillRect(frame_.get(), nullptr, 0xFF000000U);
  }
  const picture::RowSpan band_rows = scaler_->frame_rows({rows.first, rows.last});
  scaler_->draw(picture, picture::argb_colours(picture), band_rows, row_at(frame_.get(), p.x, p.y),
                frame_->pitch / static_cast<int>(sizeof(std::uint32_t)));
  SDL_Rect band{0, 0, out->w, out->h};
  if (!whole) band = {p.x, p.y + band_rows.first, p.width, band_rows.last - band_rows.first};
  SDL_Rect to = band;
  SDL_BlitSurface(frame_.get(), &band, out, &to);
  SDL_UpdateWindowSurfaceRects(window_.get(), &band, 1);
  shown_ = picture;
}

}  // namespace frontends::window
