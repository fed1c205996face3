#!/bin/sh
# Builds and runs the tests. Two tiers:
#   tools/test.sh        every check, the README's test command and CI: the optimised build with
#                        warnings as errors and its whole suite, the lints, clang-tidy, the
#                        random-input runs, a short soak, a Valgrind run of the headless
#                        end-to-end tests, the Debian package check, the web page in headless
#                        Chromium and Firefox ESR, the same suite under AddressSanitizer and
#                        UndefinedBehaviorSanitizer, and short runs of the five fuzz targets;
#   tools/test.sh quick  for the edit loop: the optimised build, its unit tests and the lints
#                        (the lints are the CTest test lint, so both tiers run them).
# After the optimised build the independent steps run side by side, one more than there are cores
# (some of them wait on browsers, X servers and terminals more than they compute);
# each one's output goes to build-logs/STEP.log and is shown in full when the step fails.
set -eu
cd "$(dirname "$0")/.."
# shellcheck source=tools/steps.sh
. tools/steps.sh
tier=${1:-full}
jobs=$(nproc)

tools/build.sh build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGS_WERROR=ON
steps_begin build-logs "$((jobs + 1))"
case "$tier" in
  quick)
    step unit "ctest --test-dir build-ci --output-on-failure -j $jobs -LE e2e"
    ;;
  full)
    # The longest first, so that on few cores they do not start last.
    step sanitized "tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRINGS_WERROR=ON \
      -DRINGS_SANITIZE=ON && ASAN_OPTIONS=detect_leaks=1 \
      ctest --test-dir build-asan --output-on-failure -j $jobs"
    step tidy "tools/tidy.py build-ci $jobs"
    step suite "ctest --test-dir build-ci --output-on-failure -j $jobs"
    step valgrind "tools/valgrind-e2e.sh build-ci"
    step web "tools/test-web.sh build-ci"
    step fuzz "tools/fuzz.sh ${RINGS_FUZZ_SECONDS:-30}"
    step soak "tools/soak.sh ${RINGS_SOAK_FIGURES:-200000} build-ci"
    step package "tools/check-package.sh build-ci"
    ;;
  *)
    echo "usage: tools/test.sh [quick]" >&2
    exit 2
    ;;
esac
steps_end
