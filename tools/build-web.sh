#!/bin/sh
# Builds the web page into build-web/site/: index.html beside its script, the program's script and
# wasm, and the wasm in a script for a page opened from a file.
# The font tables come from the native generator (built in build-web/native), the program from
# emscripten (build-web/wasm).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
out=build-web
# emscripten's own tools are node scripts that need Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake -S . -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/native" -j "${RINGS_JOBS:-$(nproc)}" --target platform >/dev/null
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release -DRINGS_WERROR=ON -DBUILD_TESTING=OFF \
  -DRINGS_FONT_DATA="$PWD/$out/native/generated/platform/font_data.cpp" >/dev/null
cmake --build "$out/wasm" -j "${RINGS_JOBS:-$(nproc)}"
rm -rf "$out/site"
cp -r "$out/wasm/frontends/web/site" "$out/site"
echo "build-web: the page is in $out/site/index.html"
