#!/usr/bin/env bash
# End-to-end checks of --replay, headless: runs traced, then replayed with the same trace, picture,
# output and status, replays of the replays, a replay recorded; a planted change found at its
# line, a cut trace replayed to its end, a dozen files that are no trace refused before anything
# runs, the options a replay takes from its trace refused, and a replay stopped by SIGINT.
# Usage: replay_e2e.sh RINGS_BINARY.
# The conditions are called through check, which shellcheck does not follow:
# shellcheck disable=SC2317
set -u
rings=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
. "$here/lib.sh"
for tool in convert compare; do
  command -v "$tool" > /dev/null 2>&1 || { echo "missing $tool (tools/install-deps.sh)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

same() { cmp -s "$1" "$2"; }
# The last frames of two recordings, as shown (each frame holds only what changed), are the same.
same_last_frame() {
  convert "$1" -coalesce -delete 0--2 last1.png && convert "$2" -coalesce -delete 0--2 last2.png &&
    is "$(compare -metric AE last1.png last2.png null: 2>&1)" 0
}
pixels_of() { "${PYTHON:-python3}" "$here/png_info.py" "$1" | head -2 | tr '\n' ' '; }

# Each run: its name, its key script, its other options, its standard input. Traced with a
# screenshot, then replayed from the trace with its own trace and screenshot, with no input at all.
runs=(
  "editing keys and a refusal|12x{Left}{Backspace}{Home}{Del}{End}{Enter}3{Ins}{Home}4{Enter}{wait 2}x|--clock 12:00:00.00+37|"
  "a key the poll drops, then one it takes|5{Enter}{wait 1}{key FD 00}{wait 1}x|--clock 08:30:00.00+1|"
  "Ctrl+Break in the answer|12{Ctrl+Break}||"
  "the local clock|30{Enter}{wait 5}x||"
  "the PC's clock|1{Enter}{wait 40}x|--clock pc|"
  "across midnight|9{Enter}{wait 6}x|--clock 23:59:59.90+3|"
  "Overflow|2.5{Enter}||"
  "an answer and key polls from a pipe||--clock 06:00:00.00|1x\r7\rab"
  "NO87 and a 40-column text mode|3{Enter}{wait 1}x|--text-mode 40x25|"
  "no mode 12 on an EGA|5{Enter}|--adapter ega|"
  "a DOS too old||--dos-version 2.0|"
)
for row in "${runs[@]}"; do
  IFS='|' read -r name keys options input <<<"$row"
  # shellcheck disable=SC2086 # the options are words
  printf '%b' "$input" | NO87=' x87' "$rings" --screen none ${keys:+--keys "$keys"} $options \
    --trace t --screenshot s.png > out 2> err
  status=$?
  rm -f again.png
  "$rings" --replay t --screen none --trace again --screenshot again.png < /dev/null > out2 2> err2
  check "$name: the replay's status" is "$?:$(cat err2)" "$status:"
  check "$name: the replay's trace" same t again
  check "$name: the replay's output" same out out2
  check "$name: the replay's picture" same s.png again.png
  "$rings" --replay again --screen none --trace again2 < /dev/null > out3 2> err3
  check "$name: the replay of the replay" is "$?:$(cat err3)" "$status:"
  check "$name: its trace" same t again2
done
check "the runs replayed" is "$(grep -c '^clock time=' t)" 0  # the last run reads no clock

# A replay recorded: the recording ends on the traced run's last frame.
"$rings" --screen none --clock 12:00:00.00+37 --keys '20{Enter}{wait 3}x' --record s.gif \
  --trace t > /dev/null
"$rings" --replay t --screen none --record again.gif > /dev/null
check "the replay's recording: status" is $? 0
check "the replay's recording: its last frame" same_last_frame s.gif again.gif

# A change planted in a figure's line is found at that line, and the replay stops there: its own
# trace ends with the line the run gave.
"$rings" --screen none --clock 12:00:00.00+37 --keys '20{Enter}{wait 5}x' --trace t > /dev/null
line=$(grep -n '^figure n=3 ' t | cut -d: -f1)
sed "${line}s/line=\([0-9]*\)/line=1\1/" t > planted
"$rings" --replay planted --screen none --trace again --screenshot again.png > /dev/null 2> err
check "planted change: status 4" is $? 4
check "planted change: one line naming the trace's line" is "$(cat err)" \
  "rings: planted line $line holds \"$(sed -n "${line}p" planted)\"; the run gave \"$(sed -n "${line}p" t)\""
check "planted change: the replay's trace ends there" same again <(head -n "$line" t)
check "planted change: the picture so far" is "$(pixels_of again.png)" "640 480 "

# A trace cut in the middle of a line (the run killed, the disk full) replays to its end.
{ head -n "$line" t; printf 'figure n=4 clock='; } > cut.trace
"$rings" --replay cut.trace --screen none --trace again > /dev/null 2> err
check "cut trace: status 5" is $? 5
check "cut trace: one line" is "$(cat err)" \
  "rings: cut.trace ends after line $line (the line after it is cut short); the run reads the clock"
check "cut trace: replayed to its end" same again <(head -n "$line" t)
head -n 3 t > short
"$rings" --replay short --screen none > /dev/null 2> err
check "a trace that ends while the answer is typed: status 5" is "$?:$(cat err)" \
  "5:rings: short ends after line 3; the run waits for a key"
# Where the trace goes on after the run's end; where it holds something else when a key is waited
# for.
{ cat t; echo 'exit status=0'; } > longer
"$rings" --replay longer --screen none > /dev/null 2> err
check "a trace that goes on after the run's end: status 4" is "$?:$(cat err)" \
  "4:rings: longer line $(($(wc -l < t) + 1)) holds \"exit status=0\"; the run has ended"
sed '3s/.*/exit status=0/' t > early
"$rings" --replay early --screen none > /dev/null 2> err
check "a trace without the key waited for: status 4" is "$?:$(cat err)" \
  "4:rings: early line 3 holds \"exit status=0\"; the run waits for a key"

# Files that are no trace: one line, status 2, nothing run (no trace or picture written).
mknod zero c 1 5
head -c 4000 /dev/urandom | tr -d '\n' > random
printf '\211PNG\r\n\032\n' > picture.png
sed '1s/version=1/version=2/' t > version2
sed 's/$/\r/' t > crlf
sed '1s/adapter=vga/adapter=cga/' t > adapter
sed '1s/clock=scripted/clock=scripted /' t > blank
sed '3s/scan=/scan=x/' t > middle
{ head -n 2 t; head -c 1100000 /dev/zero | tr '\0' 0; echo; } > long
: > empty
printf 'trace version=1' > no_end
mkdir folder
mkfifo fifo
{ cat t > fifo; } &
bad_files=(empty no_end random picture.png zero version2 crlf adapter blank middle long folder
  missing fifo)
for file in "${bad_files[@]}"; do
  rm -f again again.png
  "$rings" --replay "$file" --screen none --trace again --screenshot again.png < /dev/null > out 2> err
  status=$?
  if [[ $file == fifo ]]; then  # a good trace, through a FIFO
    check "a trace from a FIFO: status" is "$status:$(cat err)" "0:"
    continue
  fi
  check "bad trace $file: status 2" is "$status" 2
  check "bad trace $file: one line" is "$(wc -l < err):$(grep -c "^rings: .*$file" err)" "1:1"
  check "bad trace $file: nothing run" is "$(wc -c < out):$(ls again again.png 2> /dev/null)" "0:"
  [[ $file == version2 ]] && check "version 2: the line" is "$(cat err)" \
    'rings: version2 is a trace of version "2", whose lines this rings cannot read (it reads version 1)'
done
# The options a replay takes from its trace.
for option in "--keys 5" "--clock pc" "--adapter vga" "--text-mode 80x25" "--dos-version 6.22"; do
  # shellcheck disable=SC2086
  "$rings" --replay t $option < /dev/null > out 2> err
  check "--replay with $option: refused" is "$?:$(cat err)" \
    "2:rings: --replay takes the keys, the clock and the machine from the trace: leave out ${option% *}"
done

# SIGINT stops a replay (it types no key into it): one line, status 0.
"$rings" --screen none --clock 12:00:00.00+37 --keys '20{Enter}{wait 200}x' --trace t > /dev/null
rm -f again
(exec env --default-signal "$rings" --replay t --screen none --speed 20000 --trace again \
  < /dev/null > out 2> err) &
pid=$!
wait_until 'grep -qs "^figure" again' || fail "the slow replay drew nothing in 30 s"
kill -INT $pid
wait_for_exit $pid 30 "the replay sent SIGINT"
check "SIGINT stops a replay: status 0" is $? 0
check "SIGINT stops a replay: one line" grep -qx "rings: the replay of t was stopped after line [0-9]* of $(wc -l < t)" err

finish "all replay end-to-end checks passed"
