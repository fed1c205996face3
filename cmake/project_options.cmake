# Warnings, the warnings-as-errors switch, the sanitizer build and the fuzzing build, as one
# INTERFACE target.
add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Wimplicit-fallthrough -Wdouble-promotion
  $<$<BOOL:${RINGS_WERROR}>:-Werror>)
if(RINGS_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
if(RINGS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RINGS_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library is instrumented for coverage; only the fuzz targets link the fuzzer's main.
  target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# Every ring goes through small functions of several libraries (conversions, the generator,
# the point and colour state), so the optimised builds are linked with link-time optimisation
# to inline them across the libraries.
include(CheckIPOSupported)
check_ipo_supported(RESULT rings_ipo_supported LANGUAGES CXX)
if(rings_ipo_supported AND NOT RINGS_SANITIZE AND NOT RINGS_FUZZ)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
endif()
