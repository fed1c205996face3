#!/bin/sh
# Builds the web page and runs its end-to-end tests in headless Chromium and headless Firefox ESR,
# against the native binary of BUILD_DIR (default build-ci, built first by tools/test.sh).
# Usage: tools/test-web.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-ci}
tools/build-web.sh
# The browser driver from the lock file; it downloads no browser, Debian's are used.
(cd frontends/web/test && npm ci --no-audit --no-fund --loglevel=error)
node frontends/web/test/web_e2e_test.mjs build-web/site "$build/app/rings" chromium firefox
