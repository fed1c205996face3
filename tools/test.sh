#!/bin/sh
# Builds and runs every test: an optimised build with warnings as errors (with the random-input
# runs, a short soak, a Valgrind run of the headless end-to-end tests, the Debian package check
# and clang-tidy over its sources), the web page in headless Chromium and Firefox ESR, the same
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, then short fuzz runs of the
# number scanner, the terminal key decoder, the probe's reply parser and the key-script parser.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGS_WERROR=ON
ctest --test-dir build-ci --output-on-failure -j "$(nproc)"
tools/test-web.sh build-ci
tools/soak.sh "${RINGS_SOAK_FIGURES:-200000}" build-ci
tools/valgrind-e2e.sh build-ci
tools/check-package.sh build-ci
tools/tidy.sh build-ci
tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRINGS_WERROR=ON -DRINGS_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
tools/fuzz.sh number_scan "${RINGS_FUZZ_SECONDS:-30}"
tools/fuzz.sh key_decoder "${RINGS_FUZZ_SECONDS:-30}"
tools/fuzz.sh probe "${RINGS_FUZZ_SECONDS:-30}"
tools/fuzz.sh key_script "${RINGS_FUZZ_SECONDS:-30}"
