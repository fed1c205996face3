#!/bin/sh
# Builds and runs every test: an optimised build with warnings as errors, the same suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run of the number scanner.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGS_WERROR=ON
ctest --test-dir build-ci --output-on-failure -j "$(nproc)"
tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRINGS_WERROR=ON -DRINGS_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
tools/fuzz-number-scan.sh "${RINGS_FUZZ_SECONDS:-30}"
