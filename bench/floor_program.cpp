// The floors of a whole process: what a program costs to start, print a line and end when it
// links what every run of rings needs, the C and C++ runtimes (floor_program); and, as the floor
// was before the pictures module, libpng, giflib and zlib too (floor_program_pictures, built
// with RINGS_FLOOR_PICTURES). The start-up benchmarks (startup_bench.py) measure rings against
// both.
#include <cstdio>
#include <string>

#ifdef RINGS_FLOOR_PICTURES
#include <gif_lib.h>
#include <png.h>
#include <zlib.h>
#endif

int main(int argc, char**) {
  std::string line = "floor: the C++ runtime";
#ifdef RINGS_FLOOR_PICTURES
  // One call into each library, so that each stays linked and loaded.
  line += std::string(", libpng ") + png_get_libpng_ver(nullptr) + ", zlib " + zlibVersion();
  if (argc > 1) {
    int error = 0;
    if (DGifOpenFileName("", &error) == nullptr) return 1;
  }
#else
  line += argc > 1 ? " (with arguments)" : "";
#endif
  std::puts(line.c_str());
  return 0;
}
