#!/bin/sh
# The window's CPU use while the program waits at the prompt (the cursor blinking), and while it
# draws at the default pace: the process's user and system time over SECONDS, from /proc, under
# a private Xvfb (whose own time is given beside it).
# Usage: bench/window_idle_cpu.sh RINGS_BINARY [SECONDS] (default 10). Needs Xvfb and xdotool.
set -eu
RINGS=$(readlink -f "$1")
SECONDS_MEASURED=${2:-10}
OUT=$(mktemp -d)
XVFB=""
APP=""
cleanup() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null
  stop_xvfb
  rm -rf "$OUT"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../tests/e2e/lib.sh"
window_up() { grep -qs '^window waits' "$OUT/trace"; }
# Prints the CPU use of rings and of Xvfb over the measured time, in per cent of one core.
measure() {
  r0=$(cpu_ticks "$APP")
  x0=$(cpu_ticks "$XVFB")
  sleep "$SECONDS_MEASURED"
  echo "$1: rings $(core_share $(($(cpu_ticks "$APP") - r0)) "$SECONDS_MEASURED")," \
    "Xvfb $(core_share $(($(cpu_ticks "$XVFB") - x0)) "$SECONDS_MEASURED") of a core"
}

start_xvfb "$OUT"
"$RINGS" --screen window --trace "$OUT/trace" </dev/null >/dev/null 2>&1 &
APP=$!
wait_until window_up
sleep 1
measure "at the prompt"
wid=$(xdotool search --name '^rings$' | head -1)
xdotool windowfocus --sync "$wid"
xdotool type 20
xdotool key Return
sleep 1
measure "drawing figures of 20 rings"
