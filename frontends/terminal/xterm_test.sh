#!/bin/sh
# Sixel in a real terminal: xterm as a VT340 under Xvfb draws the run's last picture (the
# "Overflow" report of the answer 2.5, waiting for a key), and a screenshot of the window equals
# the program's own --screenshot pixel for pixel (sixel colours are percentages,
# AAh is 67 % or 171, hence a fuzz of 1 %). Exit 77 (skipped) when xterm or Xvfb is missing.
# The conditions handed to wait_until are evaluated there:
# shellcheck disable=SC2016,SC2317
set -u
rings=$1
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../../tests/e2e/lib.sh"
needs xterm Xvfb xdotool import compare convert
work=$(mktemp -d)
xterm_pid=""
# After a failure, the run's trace and the X server's log tell what they saw.
cleanup() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  stop_xvfb
  if [ "$failures" -gt 0 ]; then
    for log in trace xvfb.log; do
      [ -f "$work/$log" ] && sed "s/^/  $log: /" "$work/$log"
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"

# The window's top-left corner: xterm's border and inner border take 3 pixels each way, and the
# picture starts at the top-left cell. 100 x 40 cells of the 10-point font hold 640 x 480 pixels,
# so the picture is not scaled.
origin="+3+3"
shot_of_window() { import -window root -crop "640x480$origin" +repage "$1"; }
# Keys come from the X keyboard. Esc (which empties the entry) is pressed until the run reads
# one: by then the window has the keyboard and the terminal is in raw mode, so nothing typed
# after it is lost.
xterm -ti vt340 -geometry 100x40+0+0 -fa Monospace -fs 10 -e sh -c \
  "'$rings' --screen terminal --graphics sixel --speed max --clock 12:00:00.00+5 \
     --screenshot '$work/program.png' --trace '$work/trace'; echo \$? >'$work/status'" &
xterm_pid=$!
xdotool mousemove 100 100  # the pointer gives the window the keyboard
wait_until 'xdotool key Escape; sleep 0.1; grep -sq "^key char=1B" "$work/trace"' ||
  fail "the run reads no key"
xdotool type 2.5
xdotool key Return
wait_until 'grep -sq "^error code=1006" "$work/trace"' || fail "the answer 2.5 did not overflow"
# The report is drawn into the picture, which then stays as it is while the run waits for a
# key: wait until the last line, "Hit any key to return to system" (row 4, 31 cells), shows in
# black and white only, then compare with the program's own screenshot once the run has ended.
# The frame may still be arriving tile by tile: the picture counts once two shots, a moment
# apart, are the same.
report_shown() {
  shot_of_window "$work/xterm.png" &&
    [ "$(convert "$work/xterm.png" -crop 248x16+0+48 -format %k info:)" = 2 ] &&
    sleep 0.3 && shot_of_window "$work/again.png" &&
    [ "$(compare -metric AE "$work/xterm.png" "$work/again.png" null: 2>&1)" = 0 ]
}
wait_until report_shown || fail "no report in xterm's picture"
wait_until 'xdotool key q; [ -s "$work/status" ]' || fail "rings did not end"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "status $(cat "$work/status" 2>/dev/null)"

if [ -s "$work/program.png" ]; then
  differ=$(compare -fuzz 1% -metric AE "$work/xterm.png" "$work/program.png" null: 2>&1)
  [ "$differ" = 0 ] || fail "$differ pixels of xterm's picture differ from the screenshot"
else
  fail "no screenshot from the program"
fi
finish "xterm shows the sixel picture exactly"
