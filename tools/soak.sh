#!/usr/bin/env bash
# Soak run: FIGURES figures of size 5, headless at full speed. Resident memory, sampled from
# /proc during the run, must stay flat, and the final screen must equal the one the step-by-step
# reference drawers give for the same traced figures. Prints the figures per second.
# Usage: tools/soak.sh [FIGURES (default 1000000)] [BUILD_DIR (default build)]
set -euo pipefail
figures=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${2:-build}")
rings=$build/app/rings
replay=$build/tests/reference_replay
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s%N)
"$rings" --screen none --speed max --clock 12:00:00.00+1 --keys "5{Enter}{wait $figures}x" \
  --trace "$work/trace" --screenshot "$work/run.png" > "$work/out" &
pid=$!
samples=()
while rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null) && [[ -n $rss ]]; do
  samples+=("$rss")
  sleep 0.02
done
status=0
wait "$pid" || status=$?
seconds=$(( ($(date +%s%N) - start) / 1000000 ))

fail() { echo "soak: $*" >&2; exit 1; }
[[ $status == 0 ]] || fail "rings ended with status $status"
drawn=$(grep -c '^figure' "$work/trace" || true)
[[ $drawn == "$figures" ]] || fail "$drawn figures drawn, $figures asked for"
# The first quarter of the samples is the start-up; after it, resident memory may not grow.
count=${#samples[@]}
(( count >= 8 )) || fail "only $count memory samples: run more figures"
settled=0 highest=0
for i in "${!samples[@]}"; do
  if (( i < count / 4 )); then
    (( samples[i] > settled )) && settled=${samples[i]}
  else
    (( samples[i] > highest )) && highest=${samples[i]}
  fi
done
(( highest <= settled + 1024 )) || fail "resident memory grew from $settled kB to $highest kB"

"$replay" "$work/trace" "$work/reference.pgm" > /dev/null
python3 "$root/tests/soak/same_picture.py" "$work/run.png" "$work/reference.pgm" ||
  fail "the final screen differs from the reference drawing"

echo "soak: $figures figures in $seconds ms ($(( figures * 1000 / (seconds > 0 ? seconds : 1) )) a second)," \
  "resident memory $settled kB after start-up, at most $highest kB; final screen as the reference"
