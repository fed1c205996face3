#!/bin/sh
# Installs what is missing, then configures and builds one tree.
# Usage: tools/build.sh BUILD_DIR [cmake options...]
set -eu
cd "$(dirname "$0")/.."
dir=$1
shift
tools/install-deps.sh
# Compiled objects are cached across trees and clones: paths under this work tree are hashed
# relative to it, and the build folder's own path not at all, so a fresh clone reuses what an
# earlier one compiled with the same flags.
if command -v ccache >/dev/null 2>&1; then
  set -- "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$(pwd);CCACHE_NOHASHDIR=1;ccache" "$@"
fi
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
