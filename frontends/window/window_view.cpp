// Palette indices become ARGB words, one streaming texture holds them, and the renderer copies
// it scaled into the letterboxed rectangle.
#include "frontends/window/window_view.h"

#include <SDL.h>

#include <array>

#include "frontends/window/display_probe.h"
#include "platform/display.h"
#include "platform/host.h"

namespace frontends {
namespace {

[[noreturn]] void fail(const char* what) {
  throw platform::HostStop{
      1, std::string("rings: cannot open the window: ") + what + ": " + SDL_GetError()};
}

int desktop_scale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return opening_scale(usable.w, usable.h, platform::kScreenWidth, platform::kScreenHeight);
}

}  // namespace

WindowView::WindowView() {
  ask_for_visible_drivers();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display");
  const int scale = desktop_scale();
  window_.reset(SDL_CreateWindow("rings", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 platform::kScreenWidth * scale, platform::kScreenHeight * scale,
                                 SDL_WINDOW_RESIZABLE));
  if (!window_) fail("window");
  SDL_SetWindowMinimumSize(window_.get(), platform::kScreenWidth, platform::kScreenHeight);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) fail("renderer");
  SDL_StartTextInput();
}

WindowView::~WindowView() {
  texture_.reset();
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowView::fit_texture(int width, int height) {
  if (texture_ && width == texture_width_ && height == texture_height_) return;
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!texture_) fail("texture");
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  texture_width_ = width;
  texture_height_ = height;
  argb_.resize(static_cast<std::size_t>(width * height));
}

void WindowView::show(const platform::IndexedImage& picture) {
  fit_texture(picture.width, picture.height);
  std::array<std::uint32_t, 256> colours{};
  for (std::size_t i = 0; i < picture.palette.size() && i < colours.size(); ++i) {
    const platform::Rgb8 c = picture.palette[i];
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
  }
  for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = colours[picture.pixels[i]];
  SDL_UpdateTexture(texture_.get(), nullptr, argb_.data(), picture.width * 4);
  int out_width = 0;
  int out_height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &out_width, &out_height);
  placement_ = place_picture(out_width, out_height, picture.width, picture.height);
  const SDL_Rect target{placement_.x, placement_.y, picture.width * placement_.scale,
                        picture.height * placement_.scale};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
  SDL_RenderPresent(renderer_.get());
}

}  // namespace frontends
