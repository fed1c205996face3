#!/bin/sh
# End to end under a private Xvfb display: keys typed with xdotool arrive as PC keystrokes, the
# window shows exactly the program's own screenshot at its whole-number scale (letterbox
# included, also after a resize; shrunk in a window too small for it), a key at the prompt ends
# the run, a key during a figure ends it once the figure is complete, the pace starts after the
# prompt or a piped answer rather than owing the wait, the prompt is shown while a pipe waits,
# SIGTERM ends the run at once, and SIGINT is Ctrl+Break; runs replayed headless pixel for pixel
# (one that SIGTERM ended, one on the local clock), and replayed in the window.
# Usage: window_e2e_test.sh RINGS_BINARY. Exit 77 (skipped) when Xvfb is not installed.
# The conditions handed to wait_until are evaluated there, hence the single quotes and functions
# that look unused:
# shellcheck disable=SC2016,SC2317
set -eu

RINGS=$1
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../../tests/e2e/lib.sh"
needs Xvfb
for tool in xdotool xwd xwininfo convert compare identify script; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (tools/install-deps.sh)"; exit 1; }
done
OUT=$(mktemp -d)
APP=""
# After a failure, the run's trace and standard error and the X server's log tell what they saw.
cleanup() {
  if [ -n "$APP" ]; then kill "$APP" 2>/dev/null || true; fi
  stop_xvfb
  if [ "$failures" -gt 0 ]; then
    for log in trace stderr xvfb.log; do
      [ -f "$OUT/$log" ] && sed "s/^/  $log: /" "$OUT/$log"
    done
  fi
  [ -n "${KEEP:-}" ] || rm -rf "$OUT"
}
trap cleanup EXIT
lines_at_least() { [ "$(grep -c "$2" "$OUT/trace" 2>/dev/null || true)" -ge "$1" ]; }
# The break's report is out and the program waits at the key prompt: a key sent sooner could be
# flushed by the prompt (the line editor waits for keys too, so any earlier wait does not count).
at_key_prompt() { sed -n '/^error code=800D$/,$p' "$OUT/trace" | grep -q '^window waits'; }

start_xvfb "$OUT"

# Starts rings in a window (screenshot NAME.png, then any more options; the clock is noon unless
# CLOCK says otherwise, "" for the local time) and waits for its first wait for a key; sets APP
# and WID.
start_rings() {
  : >"$OUT/trace"
  shot=$1
  shift
  # Every signal back to its default (the test sends INT and TERM): the shell has a background
  # job ignore SIGINT, the suite may have others ignored, and rings keeps what it finds ignored.
  # shellcheck disable=SC2086 # the clock's option and value, or nothing
  env --default-signal "$RINGS" --screen window ${CLOCK---clock 12:00:00.00} --trace "$OUT/trace" \
    --screenshot "$OUT/$shot.png" "$@" </dev/null >"$OUT/stdout" 2>"$OUT/stderr" &
  APP=$!
  wait_until 'lines_at_least 1 "^window waits"' || give_up "no window came up"
  WID=$(xdotool search --name '^rings$' | head -1)
  [ -n "$WID" ] || give_up "no window named rings"
  timeout 30 xdotool windowmove --sync "$WID" 0 0 || give_up "the window did not move to 0, 0"
  timeout 30 xdotool windowfocus --sync "$WID" || give_up "the window did not take the keyboard"
}

# The keystrokes the program took, as "char/scan" words.
taken_keys() {
  sed -n 's/^key char=\(..\) scan=\(..\)$/\1\/\2/p' "$OUT/trace" | tr '\n' ' ' | sed 's/ $//'
}

# Compares the window with the screenshot FILE scaled by the window's scale and centred on black.
window_matches() {
  shot=$1
  size=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  win_w=${size% *}
  win_h=${size#* }
  pic=$(identify -format '%w %h' "$shot")
  pic_w=${pic% *}
  pic_h=${pic#* }
  scale=$((win_w / pic_w))
  [ $((win_h / pic_h)) -lt "$scale" ] && scale=$((win_h / pic_h))
  x=$(((win_w - pic_w * scale) / 2))
  y=$(((win_h - pic_h * scale) / 2))
  convert "$shot" -sample "$((pic_w * scale))x$((pic_h * scale))!" "$OUT/scaled.png"
  convert -size "${win_w}x${win_h}" xc:black "$OUT/scaled.png" -geometry "+$x+$y" -composite \
    "$OUT/expected.png"
  xwd -id "$WID" -silent | convert xwd:- "$OUT/window.png" || return 1
  [ "$(compare -metric AE "$OUT/window.png" "$OUT/expected.png" null: 2>&1)" = 0 ]
}

# Compares the window, smaller than the screenshot FILE, with FILE shrunk to fit and centred on
# black: near enough, as two smooth filters differ by a little (0.007 of the range here; the
# picture cropped instead of shrunk is 0.044 away).
window_shows_shrunk() {
  shot=$1
  size=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  win_w=${size% *}
  win_h=${size#* }
  convert "$shot" -resize "${win_w}x${win_h}" "$OUT/shrunk.png"
  convert -size "${win_w}x${win_h}" xc:black "$OUT/shrunk.png" -gravity center -composite \
    "$OUT/expected.png"
  xwd -id "$WID" -silent | convert xwd:- "$OUT/window.png" || return 1
  error=$(compare -metric RMSE "$OUT/window.png" "$OUT/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  awk -v e="$error" 'BEGIN { exit !(e < 0.02) }'
}

# Run 1: the line editor's keys, then Ctrl+C; the prompt's picture; a key at the prompt.
start_rings first
xdotool type --delay 30 '12'
xdotool key --delay 30 Left Right Home End Insert Delete ctrl+Left ctrl+Right F1 F12 alt+x \
  BackSpace Escape ctrl+c
expected="31/02 32/03 E0/4B E0/4D E0/47 E0/4F E0/52 E0/53 E0/73 E0/74 00/3B 00/86 00/2D 08/0E 1B/01 03/2E"
wait_until at_key_prompt || give_up "no break report and key prompt after Ctrl+C"
[ "$(taken_keys)" = "$expected" ] || give_up "keys: got '$(taken_keys)', expected '$expected'"
# The program's own picture of the same state: it takes it once the prompt is answered.
xdotool key Return
wait_for_exit "$APP" || give_up "exit status $? after the key prompt"
APP=""
grep -q '^exit status=0$' "$OUT/trace" || give_up "no normal ending"
[ -f "$OUT/first.png" ] || give_up "no screenshot"

# Run 2: the same state again; the window against the first run's screenshot, before and after a
# resize; Ctrl+Pause is the break entry; SIGTERM at the key prompt ends the run at once.
start_rings second
xdotool type --delay 30 '12'
xdotool key --delay 30 Left Right Home End Insert Delete ctrl+Left ctrl+Right F1 F12 alt+x \
  BackSpace Escape ctrl+c
wait_until at_key_prompt || give_up "no key prompt in the second run"
wait_until 'window_matches "$OUT/first.png"' || give_up "the window differs from the screenshot"
timeout 30 xdotool windowsize --sync "$WID" 1380 870 || give_up "the window was not resized"
wait_until 'window_matches "$OUT/first.png"' || give_up "the resized window differs from the screenshot"
# Below 640 x 480 (the window manager's to keep; here there is none) the picture shrinks to fit.
timeout 30 xdotool windowsize --sync "$WID" 500 300 || give_up "the window was not made smaller"
wait_until 'window_shows_shrunk "$OUT/first.png"' || give_up "the small window does not show the whole picture"
kill -TERM "$APP"
wait_for_exit "$APP" || give_up "exit status $? after SIGTERM"
APP=""
grep -q '^exit status=0$' "$OUT/trace" || give_up "SIGTERM did not end the run normally"
# Its replay headless, where the user leaves at the same place: the same lines (the window's own
# aside) and the same picture.
replayed_headless() {
  cp "$OUT/trace" "$OUT/$1.trace"
  "$RINGS" --replay "$OUT/$1.trace" --screen none --trace "$OUT/replay.trace" \
    --screenshot "$OUT/replay.png" </dev/null >/dev/null 2>"$OUT/replay.err" ||
    give_up "$1: the replay's status $?: $(cat "$OUT/replay.err")"
  [ "$(grep -v '^window' "$OUT/$1.trace")" = "$(cat "$OUT/replay.trace")" ] ||
    give_up "$1: the replay's trace differs"
  [ "$(compare -metric AE "$OUT/$1.png" "$OUT/replay.png" null: 2>&1)" = 0 ] ||
    give_up "$1: the replay's picture differs"
}
grep -q '^quit picture=' "$OUT/trace" || give_up "SIGTERM: the user's leaving not traced"
replayed_headless second

start_rings third
xdotool type --delay 30 '7'
xdotool key --delay 30 ctrl+Pause
wait_until at_key_prompt || give_up "no key prompt after Ctrl+Pause"
[ "$(taken_keys)" = "37/08 00/00" ] || give_up "Ctrl+Pause: got '$(taken_keys)'"
kill -TERM "$APP"
wait_for_exit "$APP" || give_up "exit status $? after SIGTERM"
APP=""
# Run 4: a key while a figure is drawn at a crawl (hours at 50 pixels a second) ends the run once
# the rest of the figure is drawn flat out: the same figure and picture as the headless run of
# the same keys.
start_rings hurried --speed 50
xdotool type --delay 30 '300'
xdotool key Return
wait_until 'lines_at_least 1 "^key char=0D"' || give_up "the answer was not taken"
xdotool key x
wait_until 'lines_at_least 1 "^exit status="' || give_up "a key during a figure did not end the run"
wait_for_exit "$APP" || give_up "exit status $? after a key during a figure"
APP=""
"$RINGS" --screen none --clock 12:00:00.00 --keys '300{Enter}{wait 1}x' \
  --trace "$OUT/headless.trace" --screenshot "$OUT/headless.png" >/dev/null 2>&1 ||
  give_up "the headless run failed"
[ "$(grep '^figure' "$OUT/trace")" = "$(grep '^figure' "$OUT/headless.trace")" ] ||
  give_up "figures: '$(grep '^figure' "$OUT/trace")' against '$(grep '^figure' "$OUT/headless.trace")'"
[ "$(compare -metric AE "$OUT/hurried.png" "$OUT/headless.png" null: 2>&1)" = 0 ] ||
  give_up "the hurried figure's picture differs from the headless one"
# Run 5: the time spent at the prompt is not owed to the drawing. The first figure (the clock
# standing still: 3,008 pixels) takes a second at 3,000 pixels a second; after a second at the
# prompt it still takes over half a second, where owing the wait would draw it at once. The time
# is read before the Return goes, so a run that keeps its pace can never come out faster.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
start_rings paced --speed 3000
sleep 1 # the time at the prompt is what this run is about, not a wait for anything
xdotool type --delay 30 '20'
answered=$(now_ms)
xdotool key Return
wait_until 'lines_at_least 1 "^key char=0D"' || give_up "the answer was not taken"
wait_until 'lines_at_least 1 "^figure"' || give_up "no figure at 3,000 pixels a second"
[ $(($(now_ms) - answered)) -ge 500 ] ||
  give_up "the first figure in $(($(now_ms) - answered)) ms after a second at the prompt: a burst;" \
    "the trace: $(grep -v '^window' "$OUT/trace" | tr '\n' ';')"
kill -TERM "$APP"
wait_for_exit "$APP" || give_up "exit status $? after SIGTERM"
APP=""

# Run 5b: a piped answer, written by the test into a FIFO. While the pipe is empty the window
# shows the prompt (it is not left blank until the answer comes): the answer goes only once it
# does. And the time spent waiting is not owed to the drawing: after a second more of an empty
# pipe the first figure still takes over half a second (one), where owing the wait would draw it
# at once. The key poll after it reads the pipe: the run ends once the test closes it.
# (Standard output and error are a pseudo-terminal from script(1): with no terminal at all the
# window would be the console both ways, and the pipe not read.)
window_not_blank() {
  WID=$(xdotool search --name '^rings$' | head -1)
  [ -n "$WID" ] && xwd -id "$WID" -silent | convert xwd:- "$OUT/window.png" &&
    [ "$(identify -format '%k' "$OUT/window.png")" -gt 1 ]
}
: >"$OUT/trace"
mkfifo "$OUT/answer"
exec 4<>"$OUT/answer" # both ways: the open waits for no reader, and rings's waits for no writer
cat >"$OUT/piped.sh" <<SCRIPT
exec env --default-signal "$RINGS" --screen window --clock 12:00:00.00 --speed 3000 \
  --trace "$OUT/trace" <"$OUT/answer"
SCRIPT
env --default-signal script -qefc "sh $OUT/piped.sh" "$OUT/typescript" </dev/null \
  >"$OUT/script.out" 2>&1 4>&- &
APP=$!
wait_until window_not_blank || give_up "the window is blank while the pipe waits"
sleep 1 # the time the pipe stays empty is what this run is about, not a wait for anything
answered=$(now_ms)
echo 20 >&4
wait_until 'lines_at_least 1 "^answer entry=3230 accepted"' || give_up "the piped answer was not taken"
wait_until 'lines_at_least 1 "^figure"' || give_up "no figure after a piped answer"
[ $(($(now_ms) - answered)) -ge 500 ] ||
  fail "the first figure in $(($(now_ms) - answered)) ms after a second of an empty pipe: a burst"
exec 4>&-
wait_for_exit "$APP" || give_up "exit status $? once the pipe was closed"
APP=""
grep -q '^exit status=0$' "$OUT/trace" || give_up "no normal ending once the pipe was closed"

# Run 6: SIGINT is Ctrl+Break here as on every screen, not a request to leave.
start_rings interrupted
xdotool type --delay 30 '7'
wait_until 'lines_at_least 1 "^key char=37"' || give_up "the 7 was not taken"
kill -INT "$APP"
wait_until at_key_prompt || give_up "no break report and key prompt after SIGINT"
[ "$(taken_keys)" = "37/08 00/00" ] || give_up "SIGINT: got '$(taken_keys)'"
kill -TERM "$APP"
wait_for_exit "$APP" || give_up "exit status $? after SIGTERM"
APP=""
# Run 7: on the local clock, a refused answer, an answer, a key while a figure is drawn at the
# watched pace; replayed headless, and then in the window, following the clock.
CLOCK="" start_rings live
xdotool type --delay 30 '1x'
xdotool key Return
wait_until 'lines_at_least 1 "^answer entry=3178 refused"' || give_up "live run: no refusal"
xdotool type --delay 30 '30'
xdotool key Return
wait_until 'lines_at_least 2 "^figure"' || give_up "live run: no second figure"
xdotool key x
wait_for_exit "$APP" || give_up "exit status $? after a key during a figure"
APP=""
replayed_headless live
env --default-signal "$RINGS" --replay "$OUT/live.trace" --screen window --trace "$OUT/trace" \
  </dev/null >"$OUT/stdout" 2>"$OUT/stderr" &
APP=$!
wait_for_exit "$APP" || give_up "the replay in the window: status $?, $(cat "$OUT/stderr")"
APP=""
[ "$(grep -v '^window' "$OUT/live.trace")" = "$(grep -v '^window' "$OUT/trace")" ] ||
  give_up "the replay in the window: its trace differs"
finish "window end-to-end: passed"
