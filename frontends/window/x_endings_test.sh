#!/bin/sh
# The window taken away through X, as a user's session can take it: destroyed by another client
# (`xdotool windowclose`), its connection killed (`xdotool windowkill`, as xkill does), or the X
# server ended. Each, while the answer is typed, while the figures are drawn and at the key
# prompt, ends the run as the close button does, but with status 1 and one line of ours on
# standard error (nothing of Xlib's); the trace ends with the exit line, the recording and the
# screenshot are complete, and no temporary file is left: the outputs' folder makes no unnamed
# files (a preloaded library), so the recording in progress stands under a temporary name.
# Usage: x_endings_test.sh RINGS_BINARY NO_UNNAMED_FILES_LIBRARY. Exit 77 (skipped) when Xvfb
# is not installed.
# The conditions handed to wait_until are evaluated there, hence the single quotes and functions
# that look unused:
# shellcheck disable=SC2016,SC2317
set -eu

RINGS=$1
NO_UNNAMED=$2
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../../tests/e2e/lib.sh"
needs Xvfb
command -v xdotool >/dev/null 2>&1 || { echo "missing xdotool (tools/install-deps.sh)"; exit 1; }
OUT=$(mktemp -d)
APP=""
cleanup() {
  if [ -n "$APP" ]; then kill "$APP" 2>/dev/null || true; fi
  stop_xvfb
  [ -n "${KEEP:-}" ] || rm -rf "$OUT"
}
trap cleanup EXIT
lines_at_least() { [ "$(grep -c "$2" "$OUT/trace" 2>/dev/null || true)" -ge "$1" ]; }
at_key_prompt() { sed -n '/^error code=800D$/,$p' "$OUT/trace" | grep -q '^window waits'; }

# Brings the run of row `$1` to its state `$2`: the answer half typed, the figures drawn, or the
# key prompt after a break.
bring_to() {
  case $2 in
    entry)
      xdotool type '12'
      wait_until 'lines_at_least 1 "^key char=32"' || give_up "$1: the 2 was not taken"
      ;;
    drawing)
      xdotool type '20'
      xdotool key Return
      wait_until 'lines_at_least 1 "^figure"' || give_up "$1: no figure drawn"
      ;;
    key_prompt)
      xdotool type '7'
      xdotool key ctrl+c
      wait_until at_key_prompt || give_up "$1: no key prompt after Ctrl+C"
      ;;
  esac
}

# Takes the window away as `$1` says: destroy, kill or server.
take_away() {
  case $1 in
    destroy) xdotool windowclose "$WID" ;;
    kill) xdotool windowkill "$WID" ;;
    server) stop_xvfb ;;  # waited for: the row's end signals no pid since reused
  esac
}

for row in destroy:entry destroy:drawing destroy:key_prompt kill:entry kill:drawing \
  kill:key_prompt server:entry server:drawing server:key_prompt; do
  ending=${row%:*}
  state=${row#*:}
  start_xvfb "$OUT"
  expected="rings: the window's connection to the X display \"$DISPLAY\" was lost (the window was killed, or the server ended)"
  [ "$ending" = destroy ] && expected="rings: the window was destroyed by another X client"
  dir="$OUT/$ending-$state"
  mkdir "$dir"
  : >"$OUT/trace"
  env --default-signal "ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    "LD_PRELOAD=$NO_UNNAMED" "$RINGS" --screen window --speed 3000 --trace "$OUT/trace" \
    --record "$dir/r.gif" --screenshot "$dir/shot.png" </dev/null >"$OUT/stdout" 2>"$OUT/stderr" &
  APP=$!
  wait_until 'lines_at_least 1 "^window waits"' || give_up "$row: no window came up: $(cat "$OUT/stderr")"
  WID=$(xdotool search --name '^rings$' | head -1)
  timeout 30 xdotool windowfocus --sync "$WID" || give_up "$row: the window did not take the keyboard"
  bring_to "$row" "$state"
  [ -n "$(cd "$dir" && find . -name 'r.gif.tmp*')" ] ||
    fail "$row: no temporary file while recording (the test would prove nothing)"
  take_away "$ending"
  status=0
  wait_for_exit "$APP" || status=$?
  APP=""
  [ "$status" = 1 ] || fail "$row: exit status $status"
  [ "$(cat "$OUT/stderr")" = "$expected" ] || fail "$row: standard error '$(cat "$OUT/stderr")'"
  [ "$(tail -1 "$OUT/trace")" = "exit status=0" ] || fail "$row: the trace ends '$(tail -1 "$OUT/trace")'"
  [ "$(cd "$dir" && echo *)" = "r.gif shot.png" ] || fail "$row: the folder holds $(cd "$dir" && echo *)"
  [ "$(head -c 6 "$dir/r.gif")" = GIF89a ] || fail "$row: the recording is not a GIF"
  stop_xvfb
done
finish "window X endings: passed"
