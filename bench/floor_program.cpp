// The floor of a whole process: what a program that links the libraries rings needs on every run
// (libpng, giflib, zlib and the C++ runtime) costs to start, print a line and end. The start-up
// benchmarks (startup_bench.py) measure rings against it.
#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <string>

int main(int argc, char**) {
  // One call into each library, so that each stays linked and loaded.
  const std::string line =
      std::string("floor: libpng ") + png_get_libpng_ver(nullptr) + ", zlib " + zlibVersion();
  std::puts(line.c_str());
  if (argc > 1) {
    int error = 0;
    if (DGifOpenFileName("", &error) == nullptr) return 1;
  }
  return 0;
}
