// SDL2_gfx through SDL's software renderer; colours are the mode 12 palette as RGBA.
#include "bench/sdl_gfx_figures.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <cstdint>

namespace bench {
namespace {

constexpr std::uint32_t kPalette[16] = {
    0x000000FF, 0x0000AAFF, 0x00AA00FF, 0x00AAAAFF, 0xAA0000FF, 0xAA00AAFF, 0xAA5500FF, 0xAAAAAAFF,
    0x555555FF, 0x5555FFFF, 0x55FF55FF, 0x55FFFFFF, 0xFF5555FF, 0xFF55FFFF, 0xFFFF55FF, 0xFFFFFFFF};

std::uint32_t rgba(int colour) { return kPalette[colour & 15]; }

}  // namespace

struct SdlGfxCanvas::Parts {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

SdlGfxCanvas::SdlGfxCanvas() : parts_(new Parts) {
  parts_->surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] =
        SDL_Color{static_cast<Uint8>(kPalette[i] >> 24), static_cast<Uint8>(kPalette[i] >> 16),
                  static_cast<Uint8>(kPalette[i] >> 8), 255};
  }
  SDL_SetPaletteColors(parts_->surface->format->palette, colours, 0, 16);
  parts_->renderer = SDL_CreateSoftwareRenderer(parts_->surface);
}

SdlGfxCanvas::~SdlGfxCanvas() {
  SDL_DestroyRenderer(parts_->renderer);
  SDL_FreeSurface(parts_->surface);
  delete parts_;
}

void SdlGfxCanvas::line(runtime::ScreenPoint a, runtime::ScreenPoint b, int colour) {
  lineColor(parts_->renderer, a.x, a.y, b.x, b.y, rgba(colour));
}

void SdlGfxCanvas::circle(runtime::ScreenPoint c, int radius, int colour) {
  circleColor(parts_->renderer, c.x, c.y, static_cast<Sint16>(radius), rgba(colour));
}

}  // namespace bench
