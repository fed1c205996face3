#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over every source of one configured build tree
# (its compile database); any finding fails.
# Usage: tools/tidy.sh BUILD_DIR [JOBS]
set -eu
cd "$(dirname "$0")/.."
dir=${1:?usage: tools/tidy.sh BUILD_DIR [JOBS]}
jobs=${2:-$(nproc)}
[ -f "$dir/compile_commands.json" ] || {
  echo "tidy: $dir/compile_commands.json not found: configure $dir first" >&2
  exit 2
}
# Our sources only, not the generated font tables. The optimised trees pass GCC's link-time
# optimisation flags, which clang does not know.
run-clang-tidy -quiet -p "$dir" -j "$jobs" -extra-arg=-Wno-ignored-optimization-argument \
  "^$(pwd)/(app|bench|console|frontends|graphics|numeric|platform|program|runtime|test_support|tests|tools)/"
