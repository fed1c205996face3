# Warnings and the warnings-as-errors switch (project_warnings), with the sanitizer build and the
# fuzzing build on top (project_options), as INTERFACE targets.
add_library(project_warnings INTERFACE)
target_include_directories(project_warnings INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Wimplicit-fallthrough -Wdouble-promotion
  $<$<BOOL:${RINGS_WERROR}>:-Werror>)
add_library(project_options INTERFACE)
target_link_libraries(project_options INTERFACE project_warnings)
# Debian's standard hardening (dpkg-buildflags with hardening=+all) in every build: a
# position-independent executable, the stack protector, stack-clash protection, relocations
# read-only and bound at start-up; and _FORTIFY_SOURCE's checked library calls wherever the code
# is optimised (glibc's checks need optimisation) and not under the sanitizers (which check the
# same calls their own way). tools/check-package.sh checks the binary with hardening-check.
# Control-flow protection (CET) is left out: Debian's C start files carry no CET note, so no
# program linked with them is marked as protected, whatever its own code is compiled with.
if(NOT EMSCRIPTEN)
  include(CheckCXXCompilerFlag)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(project_options INTERFACE -fstack-protector-strong -Wformat
    -Werror=format-security)
  check_cxx_compiler_flag(-fstack-clash-protection rings_has_stack_clash_protection)
  if(rings_has_stack_clash_protection)
    target_compile_options(project_options INTERFACE -fstack-clash-protection)
  endif()
  if(NOT RINGS_SANITIZE AND NOT RINGS_FUZZ)
    target_compile_options(project_options INTERFACE
      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  target_link_options(project_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
if(EMSCRIPTEN)
  # The program's errors unwind as C++ exceptions, which emscripten leaves out unless asked; the
  # page is linked with link-time optimisation (CMake's check does not offer it for emscripten).
  target_compile_options(project_options INTERFACE -fexceptions -flto)
  target_link_options(project_options INTERFACE -fexceptions -flto)
endif()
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

# The tests' step-by-step reference drawers, checked by tests of their own, walk every point of
# every ring: under the sanitizers they stay uninstrumented and optimised, so that comparing the
# sanitized program with them costs about what it costs in the optimised build.
add_library(reference_options INTERFACE)
target_link_libraries(reference_options INTERFACE project_warnings)
if(RINGS_SANITIZE)
  target_compile_options(reference_options INTERFACE -O2)
endif()
