#!/bin/sh
# The program's "2.5" Overflow run, warm and repeated, natively (figures_bench's
# program/overflow/cut, Release) and as the web page's code under node (built with the page's
# settings, with its Asyncify and without), side by side with the ratios to native.
# Usage: bench/web_overflow.sh [NATIVE_BUILD_DIR] [RUNS]
#   NATIVE_BUILD_DIR: a Release tree with the benchmarks (default build-release; configured if absent)
#   RUNS: the runs timed under node, after a warm-up (default 1000)
set -eu
cd "$(dirname "$0")/.."
native=${1:-build-release}
runs=${2:-1000}
jobs=${RINGS_JOBS:-6}
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$native" -j "$jobs" --target figures_bench >/dev/null
tools/build-web.sh >/dev/null
cmake --build build-web/wasm -j "$jobs" --target overflow_bench_asyncify overflow_bench_plain \
  >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$native/bench/figures_bench" --benchmark_filter='^program/overflow/cut$' \
  --benchmark_repetitions=10 --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
# Each line: a name, the median and the fastest time in milliseconds.
native_line=$(node -e '
  const runs = JSON.parse(require("fs").readFileSync(process.argv[1])).benchmarks
    .filter((b) => b.run_type === "iteration").map((b) => b.real_time / 1000).sort((a, b) => a - b);
  console.log("native", runs[Math.floor(runs.length / 2)].toFixed(4), runs[0].toFixed(4));' "$out")
wasm_line() {
  node --no-experimental-fetch "build-web/wasm/bench/overflow_bench_$1.js" "$runs" |
    sed -n "s/.*median \([0-9.]*\) ms, min \([0-9.]*\) ms.*/wasm-$1 \1 \2/p"
}
{
  echo "$native_line"
  wasm_line asyncify
  wasm_line plain
} | awk 'NR == 1 { base = $2 }
  { printf "%-14s median %8.4f ms   min %8.4f ms   median / native %5.2f\n", $1, $2, $3, $2 / base }'
