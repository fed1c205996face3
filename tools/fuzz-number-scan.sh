#!/bin/sh
# Builds the number scanner's libFuzzer target with clang in build-fuzz/ and runs it for the
# given number of seconds (default 30) on a scratch copy of fuzz/corpus/number_scan.
# Exits non-zero when the fuzzer finds a crash or a broken result; the input is kept in build-fuzz/.
set -eu

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
compiler="$(command -v clang++ || command -v clang++-14)"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRINGS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target number_scan_fuzz -j8

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/corpus/number_scan/* "$corpus"/

# Entries are at most 255 bytes; a little more covers the scanner's handling of any span.
"$build/console/number_scan_fuzz" -max_total_time="$seconds" -max_len=300 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
