#!/bin/sh
# End to end under a private Xvfb display: keys typed with xdotool arrive as PC keystrokes, the
# window shows exactly the program's own screenshot in its frame (the text stage stretched to the
# monitor's 4:3 frame, or with --aspect square at its whole-number scale; letterbox included,
# also after a resize; shrunk in a window too small for it), a key at the prompt ends the run, a
# key during a figure ends it once the figure is complete, the Pause key holds the drawing until
# the next key, which the program does not see, the pace starts after the prompt or a piped
# answer rather than owing the wait, the prompt is shown while a pipe waits, SIGTERM ends the run
# at once, SIGINT is Ctrl+Break, runs are replayed headless pixel for pixel (one that SIGTERM
# ended, one on the local clock) and replayed in the window, and the window's own keys (full
# screen, the picture saved now) do what the title and the help say, under a window manager,
# without the program seeing them.
# Usage: window_e2e_test.sh RINGS_BINARY. Exit 77 (skipped) when Xvfb is not installed.
# The conditions handed to wait_until are evaluated there, hence the single quotes and functions
# that look unused:
# shellcheck disable=SC2016,SC2317
set -eu

RINGS=$1
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../../tests/e2e/lib.sh"
needs Xvfb
for tool in xdotool xwd xwininfo convert compare identify script jwm; do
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

gcd() {
  a=$1 b=$2
  while [ "$b" -ne 0 ]; do
    t=$((a % b)) a=$b b=$t
  done
  echo "$a"
}
# The place of a picture of W x H in a window of WW x WH at the largest whole-number scale, or
# shrunk to fit with its shape kept: sets fx fy fw fh.
place() {
  w=$1 h=$2 ww=$3 wh=$4
  s=$((ww / w))
  [ $((wh / h)) -lt "$s" ] && s=$((wh / h))
  if [ "$s" -ge 1 ]; then
    fw=$((w * s)) fh=$((h * s))
  elif [ $((ww * h)) -le $((wh * w)) ]; then
    fw=$ww fh=$(((h * ww + w / 2) / w))
  else
    fh=$wh fw=$(((w * wh + h / 2) / h))
  fi
  fx=$(((ww - fw) / 2)) fy=$(((wh - fh) / 2))
}
# Compares the window with the screenshot FILE in the frame of ASPECT (monitor: the frame of the
# 640 x 480 graphics screen, whatever the picture's size; square: the picture's own), centred on
# black. The picture is resampled to the frame as each of its pixels covering its share of the
# frame: enlarged by whole numbers pixel for pixel, then shrunk by whole numbers averaging.
window_shows() {
  shot=$1
  aspect=$2
  size=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  win_w=${size% *}
  win_h=${size#* }
  pic=$(identify -format '%w %h' "$shot")
  pic_w=${pic% *}
  pic_h=${pic#* }
  if [ "$aspect" = monitor ]; then place 640 480 "$win_w" "$win_h"; else place "$pic_w" "$pic_h" "$win_w" "$win_h"; fi
  up_w=$((pic_w * fw / $(gcd "$pic_w" "$fw")))
  up_h=$((pic_h * fh / $(gcd "$pic_h" "$fh")))
  convert "$shot" -sample "${up_w}x${up_h}!" -scale "${fw}x${fh}!" "$OUT/scaled.png"
  convert -size "${win_w}x${win_h}" xc:black "$OUT/scaled.png" -geometry "+$fx+$fy" -composite \
    "$OUT/expected.png"
  xwd -id "$WID" -silent | convert xwd:- "$OUT/window.png" || return 1
  # Within a level of each colour: the two round their averages each their own way.
  [ "$(compare -fuzz 1% -metric AE "$OUT/window.png" "$OUT/expected.png" null: 2>&1)" = 0 ]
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

# Run 2: the same state again, on the monitor's shape and with square pixels; the window against
# the first run's screenshot, before and after a resize, and below 640 x 480 (the window
# manager's to keep; here there is none), where the picture shrinks to fit; SIGTERM at the key
# prompt ends the run at once.
for aspect in monitor square; do
  start_rings second --aspect $aspect
  xdotool type --delay 30 '12'
  xdotool key --delay 30 Left Right Home End Insert Delete ctrl+Left ctrl+Right F1 F12 alt+x \
    BackSpace Escape ctrl+c
  wait_until at_key_prompt || give_up "no key prompt in the second run ($aspect)"
  for size in "" "1380 870" "500 300"; do
    if [ -n "$size" ]; then
      # shellcheck disable=SC2086 # the width and the height
      timeout 30 xdotool windowsize --sync "$WID" $size || give_up "the window was not resized to $size"
    fi
    wait_until 'window_shows "$OUT/first.png" $aspect' ||
      give_up "the window${size:+ of $size} differs from the screenshot ($aspect)"
  done
  kill -TERM "$APP"
  wait_for_exit "$APP" || give_up "exit status $? after SIGTERM"
  APP=""
  grep -q '^exit status=0$' "$OUT/trace" || give_up "SIGTERM did not end the run normally"
done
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
# Run 3b: the Pause key holds the drawing: no figure is drawn from the Pause until the next key,
# which only ends the hold (the run goes on drawing); the key after it ends the run.
figures() { grep -c '^figure' "$OUT/trace" || true; }
start_rings paused --speed 300000
xdotool type --delay 30 '5'
xdotool key Return
wait_until 'lines_at_least 1 "^figure"' || give_up "no figure before the Pause"
xdotool key Pause
wait_until 'lines_at_least 1 "^pause$"' || give_up "no pause in the trace after the Pause key"
held=$(figures)
pace_time "$RINGS" 300000 5 250 # held while the same run headless draws 250 figures
[ "$(figures)" = "$held" ] || fail "the Pause did not hold the drawing: $held figures, then $(figures)"
xdotool key x
wait_until 'lines_at_least 1 "^pause ends char=78 scan=2D$"' || give_up "the x did not end the hold"
wait_until '[ "$(figures)" -gt "$held" ]' || give_up "the drawing did not go on after the hold"
xdotool key q
wait_until 'lines_at_least 1 "^exit status="' || give_up "a key after the hold did not end the run"
wait_for_exit "$APP" || give_up "exit status $? after the hold"
APP=""
[ "$(grep '^key' "$OUT/trace" | tail -1)" = "key char=71 scan=10" ] ||
  fail "the program took '$(grep '^key' "$OUT/trace" | tail -1)' to end the run, not the q"
grep -q '^key char=78' "$OUT/trace" && fail "the key that ended the hold reached the program"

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
pace_time "$RINGS" 3000 20 1 # at the prompt for the first figure's time: a second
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
pace_time "$RINGS" 3000 20 1 # the pipe stays empty for the first figure's time: a second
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

# Run 8: the window's own keys, under a window manager (full screen is the manager's to give).
# At the key prompt, PrtSc saves the picture in the current folder under a name with the time,
# which the title tells for a few seconds: the machine's own pixels, the screenshot of the same
# moment. Alt+Enter fills the screen with the picture and gives the window back as it was. While
# the Pause holds the program the title names the keys. The program sees none of these keys.
title() { xdotool getwindowname "$WID"; }
window_size() { xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
jwm >"$OUT/jwm.log" 2>&1 &
WM=$!
mkdir "$OUT/saves"
cd "$OUT/saves"
start_rings habits
cd "$OUT"
xdotool type --delay 30 '7'
xdotool key ctrl+c
wait_until at_key_prompt || give_up "no key prompt for the window's keys"
# The note stands in the title for a few seconds only: the titles are recorded as they come, by
# a spy on the window's properties (it ends with the window). It watches once a mark set on the
# window after its first listing comes to it as a change.
mark() { xprop -id "$WID" -f RINGS_TEST_MARK 8s -set RINGS_TEST_MARK "$1"; }
mark listed
xprop -id "$WID" -spy >"$OUT/titles" 2>&1 &
wait_until 'grep -qxF "RINGS_TEST_MARK(STRING) = \"listed\"" "$OUT/titles"' ||
  give_up "the spy on the window's titles did not start"
wait_until 'mark changed; grep -qxF "RINGS_TEST_MARK(STRING) = \"changed\"" "$OUT/titles"' ||
  give_up "the spy on the window's titles sees no change"
xdotool key Print
wait_until 'lines_at_least 1 "^window saved="' || give_up "PrtSc saved no picture"
saved=$(sed -n 's/^window saved=//p' "$OUT/trace")
case $saved in rings-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].png) ;;
  *) fail "the saved picture's name: '$saved'" ;;
esac
wait_until 'grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"rings - saved $saved\"" "$OUT/titles"' ||
  fail "the title after PrtSc: $(grep '^_NET_WM_NAME' "$OUT/titles" | tail -1)"
windowed=$(window_size)
xdotool key alt+Return
wait_until '[ "$(window_size)" = 1920x1200 ]' || give_up "after Alt+Enter the window is $(window_size)"
wait_until 'window_shows "$OUT/saves/$saved" monitor' || fail "the full screen differs from the picture"
xdotool key alt+Return
wait_until '[ "$(window_size)" = "$windowed" ]' ||
  give_up "after Alt+Enter again the window is $(window_size), not $windowed"
wait_until '[ "$(title)" = rings ]' || fail "the title a while after PrtSc: '$(title)'"
xdotool key Pause
held="rings - held by Pause: a key goes on - Alt+Enter: full screen, PrtSc: save the picture"
wait_until '[ "$(title)" = "$held" ]' || fail "the title while held: '$(title)'"
xdotool key x
wait_until '[ "$(title)" = rings ]' || fail "the title after the hold: '$(title)'"
xdotool key Return
wait_for_exit "$APP" || give_up "exit status $? after the window's keys"
APP=""
kill "$WM"
[ "$(compare -metric AE "$OUT/saves/$saved" "$OUT/habits.png" null: 2>&1)" = 0 ] ||
  fail "the saved picture differs from the screenshot"
[ "$(grep '^window fullscreen' "$OUT/trace" | tr '\n' ' ')" = "window fullscreen=on window fullscreen=off " ] ||
  fail "full screen traced as '$(grep '^window fullscreen' "$OUT/trace" | tr '\n' ' ')'"
[ "$(taken_keys)" = "37/08 03/2E 0D/1C" ] || fail "with the window's keys the program took '$(taken_keys)'"
finish "window end-to-end: passed"
