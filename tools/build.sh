#!/bin/sh
# Installs what is missing, then configures and builds one tree.
# Usage: tools/build.sh BUILD_DIR [cmake options...]
set -eu
cd "$(dirname "$0")/.."
dir=$1
shift
tools/install-deps.sh
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
