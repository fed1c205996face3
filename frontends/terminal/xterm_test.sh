#!/bin/sh
# Sixel in a real terminal: xterm as a VT340 under Xvfb draws the run's last picture (the
# "Overflow" report of the answer 2.5, waiting for a key) centred in the window, and a screenshot
# of it equals the program's own --screenshot pixel for pixel (sixel colours are percentages,
# AAh is 67 % or 171, hence a fuzz of 1 %). Exit 77 (skipped) when xterm or Xvfb is missing.
# The conditions handed to wait_until are evaluated there:
# shellcheck disable=SC2016,SC2317
set -u
rings=$1
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../../tests/e2e/lib.sh"
needs xterm Xvfb xdotool import compare convert script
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

# The picture xterm should come to show: the same run without a screen (the same clock, keys and
# text mode), taken at its key prompt, which needs a terminal for its standard output.
script -qec "'$rings' --screen none --clock 12:00:00.00+5 --text-mode 100x40 \
  --keys '{Esc}2.5{Enter}q' --screenshot '$work/headless.png'" /dev/null </dev/null >/dev/null 2>&1 ||
  give_up "the headless run failed"

# The terminal's text area: xterm's border and inner border take 3 pixels each way; 100 x 40
# cells of the 10-point font hold 640 x 480 pixels, so the picture is not scaled, and is centred
# to the nearest cell.
area() { xwininfo -id "$(xdotool search --onlyvisible --pid "$xterm_pid" | head -1)" |
  awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w - 6, h - 6}'; }
# The picture in the text area (on xterm's white ground), into FILE; `left`, `top`, `right` and
# `bottom` its margins.
shot_of_window() {
  size=$(area)
  width=${size% *} height=${size#* }
  import -window root -crop "${width}x${height}+3+3" +repage "$work/area.png" || return 1
  box=$(convert "$work/area.png" -bordercolor white -border 1 -format '%@' info: 2>/dev/null)
  [ "${box%%+*}" = 640x480 ] || return 1
  at=${box#*+}
  left=$((${at%+*} - 1)) top=$((${at#*+} - 1))
  right=$((width - 640 - left)) bottom=$((height - 480 - top))
  convert "$work/area.png" -crop "640x480+$left+$top" +repage "$1"
}
# Keys come from the X keyboard, to the window under the pointer. xterm logs what it reads: once
# the prompt is there, the run is in raw mode reading keys, so nothing typed after it is lost.
env --default-signal xterm -l -lf "$work/xterm.log" -ti vt340 -geometry 100x40+0+0 -fa Monospace \
  -fs 10 -e sh -c \
  "'$rings' --screen terminal --graphics sixel --speed max --clock 12:00:00.00+5 \
     --screenshot '$work/program.png' --trace '$work/trace'; echo \$? >'$work/status'" &
xterm_pid=$!
[ -n "$(timeout 30 xdotool search --sync --onlyvisible --pid "$xterm_pid")" ] ||
  give_up "no xterm window"
timeout 30 xdotool mousemove --sync 100 100 || give_up "the pointer did not move over xterm"
wait_until 'grep -aqF "How big" "$work/xterm.log"' || give_up "xterm shows no prompt"
# Esc empties the entry; the run reads it whole once the Esc key's own wait is over.
xdotool key Escape
wait_until 'grep -sq "^key char=1B" "$work/trace"' || fail "the run reads no key"
xdotool type 2.5
xdotool key Return
wait_until 'grep -sq "^error code=1006" "$work/trace"' || fail "the answer 2.5 did not overflow"
# The report is drawn into the picture, which then stays as it is while the run waits for a key:
# once xterm shows the headless run's picture, compare with the program's own screenshot when the
# run has ended.
wait_until 'shot_of_window "$work/xterm.png" &&
  [ "$(compare -fuzz 1% -metric AE "$work/xterm.png" "$work/headless.png" null: 2>&1)" = 0 ]' ||
  fail "xterm does not show the report's picture"
# The key prompt empties the keyboard before it waits: q goes until the run has ended.
wait_until 'xdotool key q; [ -s "$work/status" ]' || fail "rings did not end"
# xterm ends with the run: waited for here, so that the clean-up signals no pid since reused.
wait_for_exit "$xterm_pid" 30 "xterm" >/dev/null
xterm_pid=""
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "status $(cat "$work/status" 2>/dev/null)"
# Centred to the nearest cell (within a cell either way), above the bottom row (within a cell
# and a row).
cell_w=$(((width + 50) / 100)) cell_h=$(((height + 20) / 40))
across=$((right - left)) down=$((bottom - top))
[ "${across#-}" -lt $((2 * cell_w)) ] ||
  fail "the picture is not centred across: $left and $right pixels either side, cells of $cell_w"
[ "${down#-}" -lt $((3 * cell_h)) ] ||
  fail "the picture is not centred down: $top and $bottom pixels above and below, cells of $cell_h"

if [ -s "$work/program.png" ]; then
  differ=$(compare -fuzz 1% -metric AE "$work/xterm.png" "$work/program.png" null: 2>&1)
  [ "$differ" = 0 ] || fail "$differ pixels of xterm's picture differ from the screenshot"
else
  fail "no screenshot from the program"
fi
finish "xterm shows the sixel picture exactly"
