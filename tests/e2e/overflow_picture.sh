#!/usr/bin/env bash
# The "Overflow" run end to end: answering 2.5 at noon, the program reaches the report after the
# rings of radius 32767, and its screenshot equals the step-by-step reference drawing of that
# figure, pixel for pixel.
# Usage: overflow_picture.sh RINGS REFERENCE_REPLAY
set -euo pipefail
rings=$1
replay=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
. "$here/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '2.5\r' | "$rings" --screen none --speed max --clock 12:00:00.00 --trace "$work/trace" \
  --screenshot "$work/run.png" > "$work/out"
tail -c 52 "$work/out" | cmp -s - <(printf '\r\nOverflow in module QUILMOR  at address 1000:0123\r\n') ||
  give_up "the run does not end with the Overflow report"
"$replay" "$work/trace" "$work/reference.pgm" 43200 > /dev/null
python3 "$here/../soak/same_picture.py" "$work/run.png" "$work/reference.pgm" ||
  give_up "the screenshot differs from the reference drawing"
finish "the Overflow run's picture equals the reference drawing"
