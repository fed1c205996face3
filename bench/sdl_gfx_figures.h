// The same figures drawn with SDL2_gfx's circleColor and lineColor on a software renderer over an
// 8-bit indexed surface: a speed peer only, its pixels differ.
#ifndef BENCH_SDL_GFX_FIGURES_H_
#define BENCH_SDL_GFX_FIGURES_H_

#include "runtime/runtime.h"

namespace bench {

class SdlGfxCanvas {
 public:
  SdlGfxCanvas();
  ~SdlGfxCanvas();
  SdlGfxCanvas(const SdlGfxCanvas&) = delete;
  SdlGfxCanvas& operator=(const SdlGfxCanvas&) = delete;

  void line(runtime::ScreenPoint a, runtime::ScreenPoint b, int colour);
  void circle(runtime::ScreenPoint c, int radius, int colour);

 private:
  struct Parts;
  Parts* parts_;
};

}  // namespace bench

#endif  // BENCH_SDL_GFX_FIGURES_H_
