#!/usr/bin/env bash
# End-to-end checks of the rings binary, headless: exact output bytes, trace lines, the
# screenshot, the endings and their statuses, bad command lines, and broken output.
# Usage: rings_e2e.sh RINGS_BINARY.
# The conditions are called through check, which shellcheck does not follow:
# shellcheck disable=SC2317
set -u
rings=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
. "$here/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
prompt='How big do you want the circles? '

same_bytes() { [[ "$(od -An -c "$1")" == "$(printf '%b' "$2" | od -An -c)" ]]; }
ends_with() { [[ "$(tail -c "${#2}" "$1" | od -An -c)" == "$(printf '%s' "$2" | od -An -c)" ]]; }
has_line() { grep -qxF -- "$2" "$1"; }
lacks_line() { ! grep -q -- "$2" "$1"; }

# The first figure at noon, with its trace and screenshot.
printf '3\r' | "$rings" --screen none --clock 12:00:00.00 --trace t --screenshot s.png > out
check "noon: status" is $? 0
check "noon: output bytes" same_bytes out "${prompt}3\r\n"
check "noon: figure line" has_line t "figure n=1 clock=4728C000 ends=320,268,52,207 line=1 rings=3"
check "noon: answer line" has_line t "answer entry=33 accepted single=40400000"
check "noon: exit line" has_line t "exit status=0"
check "noon: screenshot" is "$("${PYTHON:-python3}" "$here/png_info.py" s.png 320,268 321,268 53,207 | tr '\n' ' ')" \
  "640 480 1 4 3 "

# Input that ends inside the answer.
printf '12' | "$rings" --screen none > out
check "eof: status" is $? 0
check "eof: report" same_bytes out \
  "${prompt}\r\nInput past end of file in module QUILMOR  at address 1000:0029\r\n"

# No mode 12 on an EGA; a DOS too old.
"$rings" --screen none --adapter ega --keys '5{Enter}' > out
check "ega: status" is $? 0
check "ega: report" ends_with out $'\r\nIllegal function call in module QUILMOR  at address 1000:0036\r\n'
"$rings" --screen none --dos-version 2.0 --trace t < /dev/null > out
check "dos 2.0: status" is $? 0
check "dos 2.0: output" same_bytes out '\r\nRequires DOS 2.10 or later\r\n'
check "dos 2.0: nothing asked" lacks_line t answer
"$rings" --screen none --dos-version 1.0 < /dev/null > out
check "dos 1.0: silent" is "$?:$(wc -c < out)" "0:0"

# A size that is not whole: rings up to radius 32767, then "Overflow".
printf '2.5\r' | "$rings" --screen none --speed max --trace t > out
check "2.5: status" is $? 0
check "2.5: report" ends_with out $'\r\nOverflow in module QUILMOR  at address 1000:0123\r\n'
check "2.5: no figure" lacks_line t figure

# A key script used up while the program waits for a key.
"$rings" --screen none --keys '5' > out 2> err
check "used-up script: status" is $? 3
check "used-up script: one message line" is "$(wc -l < err)" 1

# Bad command lines: one line on standard error, status 2, nothing run.
bad_lines=("--clock 25:00:00.00" "--clock 12:00" "--clock 12:00:00.00+x" "--speed 0"
  "--speed fast" "--adapter cga" "--text-mode 80" "--text-mode 8x25" "--text-mode 80x"
  "--dos-version 2" "--dos-version a.b" "--dos-version 2.100" "--screen tv" "--bogus" "--clock"
  "--trace" "stray" "--record x.png" "--record .gif" "--record" "--graphics sixels" "--graphics"
  "--screen terminal --keys 5" "--screen window --keys 5" "--screen" "--keys {Bogus}" "--keys"
  "--speed -5" "--speed 1e3" "--speed" "--adapter" "--text-mode" "--text-mode 80x25x"
  "--dos-version" "--dos-version 6.222" "--screenshot" "--clock 12:00:00.00+"
  "--dos-version -0.5" "--dos-version 2.-0" "--dos-version +2.0" "--text-mode -80x25" "--replay")
for args in "${bad_lines[@]}"; do
  rm -f t
  # shellcheck disable=SC2086
  "$rings" $args --trace t < /dev/null > out 2> err
  check "bad '$args': status" is $? 2
  check "bad '$args': one line" is "$(wc -l < err):$(wc -c < out)" "1:0"
  check "bad '$args': not run" test ! -e t
done
for flag in --help --version; do
  "$rings" $flag < /dev/null > out 2> err
  check "$flag: status" is $? 0
  check "$flag: text" test -s out
  # Text that cannot be written is not answered as if it were: a note, status 1.
  mknod full.out c 1 7
  "$rings" $flag < /dev/null > full.out 2> err
  check "$flag to a full device" is "$?:$(cat err)" "1:rings: standard output: No space left on device"
  rm full.out
  "$rings" $flag < /dev/null >&- 2> err
  check "$flag to a closed output" is "$?:$(cat err)" "1:rings: standard output: Bad file descriptor"
done

# Output that cannot be written: the run still ends by itself with status 0 and one note.
note="rings: standard output:"
printf '3\r' | "$rings" --screen none > /dev/full 2> err
check "/dev/full: status" is $? 0
check "/dev/full: note" is "$(wc -l < err):$(grep -c "^$note" err)" "1:1"
printf 'x\r%.0s' {1..20000} > many
"$rings" --screen none < many 2> err | head -c 10 > /dev/null
check "closed pipe: status" is "${PIPESTATUS[0]}" 0
check "closed pipe: note" is "$(wc -l < err):$(grep -c "^$note" err)" "1:1"
printf '3\r' | "$rings" --screen none --trace t >&- 2> err
check "closed output: status" is $? 0
check "closed output: note" is "$(wc -l < err):$(grep -c "^$note" err)" "1:1"
check "closed output: trace kept apart" is "$(grep -c -v -e '^trace version=' -e '^answer' -e '^clock' \
  -e '^figure' -e '^input' -e '^output' -e '^error' -e '^exit' t)" 0
printf '3\r' | "$rings" --screen none --trace t >&- 2>&-
check "closed output and error: status" is $? 0
check "closed output and error: trace kept apart" is "$(grep -c "$prompt" t)" 0

# Line ends of redirected input: LF alone is Enter; after CR a LF is a byte of its own.
echo 5 | "$rings" --screen none --clock 12:00:00.00 --trace t > out
check "echo 5: status" is $? 0
check "echo 5: output" same_bytes out "${prompt}5\r\n"
check "echo 5: figure" grep -q "^figure n=1 .* rings=5$" t
printf '1\r\n' | "$rings" --screen none --trace t > out
check "CR LF: status" is $? 0
check "CR LF: answer" has_line t "answer entry=31 accepted single=3F800000"
check "CR LF: one figure" is "$(grep -c '^figure' t)" 1

# NO87=: its value, when not blank, comes before everything else.
printf '1\r' | NO87='  no coprocessor' "$rings" --screen none > out
check "NO87 value" same_bytes out "no coprocessor\r\n${prompt}1\r\n"
printf '1\r' | NO87='' "$rings" --screen none > out
check "NO87 empty" same_bytes out "${prompt}1\r\n"

# Standard output on a full device (a copy of /dev/full's node): the prompt's write is a device
# fault, whether or not a NO87 text was lost before it.
mknod full c 1 7
for no87 in '' x; do
  printf '3\r' | NO87=$no87 "$rings" --screen none --trace t > full 2> err
  check "full device, NO87='$no87': status" is $? 0
  check "full device, NO87='$no87': device fault" has_line t "error code=1019"
  check "full device, NO87='$no87': nothing drawn" lacks_line t figure
done

# Option values: an empty one is refused as any bad value is; control bytes are shown escaped.
esc=$'\e[31m'
for opt in --screen --graphics --clock --keys --trace --replay --screenshot --speed --record \
  --adapter --aspect --text-mode --dos-version; do
  values=('' "${esc}red")
  [[ $opt == --trace || $opt == --screenshot ]] && values=('')  # any other name is a good one
  for value in "${values[@]}"; do
    "$rings" "$opt" "$value" < /dev/null > out 2> err
    check "bad $opt '$value': status" is $? 2
    check "bad $opt '$value': one line, nothing run" is "$(wc -l < err):$(wc -c < out)" "1:0"
    check "bad $opt '$value': no control byte shown" lacks_line err $'\e'
  done
done
"$rings" "--${esc}" < /dev/null 2> err
check "unknown option with ESC: escaped" has_line err 'rings: unknown option "--\x1B[31m": see rings --help'
bad_messages=(
  "--dos-version 100.0|rings: bad DOS version \"100.0\": expected X.Y from 0.0 to 99.99"
  "--clock 12:00:00.00+12345678|rings: bad clock \"12:00:00.00+12345678\": expected pc, HH:MM:SS.cc (00:00:00.00 to 23:59:59.99) or HH:MM:SS.cc+STEP (STEP 0 to 9999999 hundredths)"
  "--speed 0|rings: bad speed \"0\": expected max or PIXELS_PER_SECOND from 1 to 1000000000"
  "--text-mode 80x2|rings: bad text mode \"80x2\": expected COLSxROWS, 16 to 255 columns and 3 to 255 rows"
  "--spede 5|rings: unknown option \"--spede\": did you mean --speed?"
  "--screenshoot=a.png|rings: unknown option \"--screenshoot=a.png\": did you mean --screenshot?"
  "--graphics blocks --keys 5|rings: --graphics is for the terminal screen and --keys for the headless one"
  "--graphics sixel --screen window|rings: --graphics is for the terminal screen: use --screen terminal or auto"
  "--aspect square --screen none|rings: --aspect is for the window screen: use --screen window or auto"
  "--aspect square --keys 5|rings: --aspect is for the window screen and --keys for the headless one"
  "--aspect 4:3|rings: --aspect: 4:3 not in {monitor,square}"
  "--screen none --screen=none|rings: --screen is given twice"
  "--speed 5 --keys x --speed 5 --speed max|rings: --speed is given 3 times")
for row in "${bad_messages[@]}"; do
  # shellcheck disable=SC2086
  "$rings" ${row%%|*} < /dev/null > out 2> err
  check "message of '${row%%|*}'" is "$?:$(cat err)" "2:${row#*|}"
done

# A screen that cannot be had is one line of ours and status 1; libraries write nothing of theirs,
# and the auto choice tries no display that is not named.
quiet=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR TERM=xterm)
# Nor is a named output touched by a run that never starts: the trace stays as it was.
echo "an earlier trace" > keep
"${quiet[@]}" setsid -w "$rings" < /dev/null > out 2> err
check "auto, no display, no terminal: runs headless, silent" is "$?:$(wc -c < err)" "0:0"
check "auto, no display, no terminal: the prompt" ends_with out $'\r\nInput past end of file in module QUILMOR  at address 1000:0029\r\n'
for display in DISPLAY= DISPLAY=:987 WAYLAND_DISPLAY=nowhere-$$; do
  "${quiet[@]}" "$display" setsid -w "$rings" < /dev/null > out 2> err
  check "auto, $display: silent" is "$?:$(wc -c < err)" "0:0"
  "${quiet[@]}" "$display" setsid -w "$rings" --screen window --trace keep < /dev/null > out 2> err
  check "--screen window, $display: status" is $? 1
  check "--screen window, $display: one line of ours" is "$(wc -l < err):$(grep -c '^rings: ' err)" "1:1"
  check "--screen window, $display: the trace untouched" is "$(cat keep)" "an earlier trace"
done
# The program without its modules beside it (a copy of the binary alone in a folder): the window
# module missing is one line naming it and status 1; the auto choice goes on as without a display.
mkdir -p alone/bin
cp "${RINGS_UNCHECKED:-$rings}" alone/bin/rings
"${quiet[@]}" DISPLAY=:987 setsid -w alone/bin/rings --screen window < /dev/null > out 2> err
check "no window module: status" is $? 1
check "no window module: one line naming it" is "$(wc -l < err):$(grep -c '^rings: cannot open the window: .*/lib/rings/window.so: ' err)" "1:1"
"${quiet[@]}" DISPLAY=:987 setsid -w alone/bin/rings < /dev/null > out 2> err
check "no window module, auto: headless, silent" is "$?:$(wc -c < err)" "0:0"
check "no window module, auto: the prompt" ends_with out $'\r\nInput past end of file in module QUILMOR  at address 1000:0029\r\n'
# Nor its pictures module: a run that makes no picture is as ever; a screenshot or a recording is
# one line naming the module and status 1 before the run starts, no file made, the trace untouched.
"$rings" --screen none --keys '2.5{Enter}' > with_pictures
alone/bin/rings --screen none --keys '2.5{Enter}' > out 2> err
check "no pictures module: the Overflow run as ever" is "$?:$(wc -c < err):$(cmp -s out with_pictures; echo $?)" "0:0:0"
for output in "--screenshot shot.png" "--record shot.gif"; do
  rm -f shot.png shot.gif
  # shellcheck disable=SC2086
  alone/bin/rings --screen none --keys '2.5{Enter}' $output --trace keep > out 2> err
  check "no pictures module, $output: status, nothing run" is "$?:$(wc -c < out)" "1:0"
  check "no pictures module, $output: one line naming it" is "$(wc -l < err):$(grep -c "^rings: cannot write shot\.[a-z]*: .*/lib/rings/pictures\.so: " err)" "1:1"
  check "no pictures module, $output: no file, the trace untouched" is "$(ls shot.* 2>/dev/null):$(cat keep)" ":an earlier trace"
done
for args in "--screen terminal" "--graphics blocks" "--graphics kitty --screen terminal"; do
  # shellcheck disable=SC2086
  "${quiet[@]}" DISPLAY=:987 setsid -w "$rings" $args --trace keep < /dev/null > out 2> err
  check "$args, no terminal: status" is $? 1
  check "$args, no terminal: one line" is "$(wc -l < err):$(grep -c '^rings: no terminal' err)" "1:1"
  check "$args, no terminal: the trace untouched" is "$(cat keep)" "an earlier trace"
done

# The PC's clock: whole timer ticks, so figures drawn within one tick share their clock value.
"$rings" --screen none --speed max --clock pc --keys '1{Enter}{wait 300}x' --trace t > out
check "--clock pc: status" is $? 0
check "--clock pc: tick times, shared within a tick" is "$("${PYTHON:-python3}" - t <<'PY'
import re, struct, sys
clocks = [struct.unpack(">f", bytes.fromhex(c))[0]
          for c in re.findall(r"^figure n=\d+ clock=([0-9A-F]{8})", open(sys.argv[1]).read(), re.M)]
def tick_time(n):  # the hundredths n are a whole tick's time rounded down
    k = n * 1193180 // 6553600
    return any((k + d) * 6553600 // 1193180 == n for d in (0, 1))
ticks = all(tick_time(round(c * 100)) for c in clocks)
print(len(clocks), ticks, len(set(clocks)) < len(clocks))
PY
)" "300 True True"


# Named outputs. A regular file or a missing name is replaced whole; a link is followed and stays
# a link; a device or a FIFO is written into, never renamed over; a folder is refused. Device
# nodes are copies made here (the real /dev/null and /dev/full are never a target).
ends_one_line() {  # NAME STATUS FILE: status 1 and one line on standard error naming FILE
  check "$1: status" is "$2" 1
  check "$1: one line naming the file" is "$(wc -l < err):$(grep -cF -- "$3" err)" "1:1"
}
no_temporary_left() { ! compgen -G '*.tmp*' > /dev/null && ! compgen -G 'real/*.tmp*' > /dev/null; }
for option in --screenshot --record --trace; do
  # Every name ends as --record asks.
  case $option in --screenshot) x=png ;; --record) x=gif ;; *) x=txt ;; esac
  rm -rf real ./*."$x" fifo."$x" from_fifo from_pipe
  mkdir real "folder.$x"
  devices=yes
  mknod "null.$x" c 1 3 2> /dev/null && mknod "full.$x" c 1 7 2> /dev/null || devices=no
  run() { "$rings" --screen none --keys '3{Enter}{wait 2}x' "$option" "$@" < /dev/null > out 2> err; }
  echo old > "real/out.$x"
  ln -s "real/out.$x" "link.$x"
  run "link.$x"
  check "$option through a link: status" is $? 0
  check "$option through a link: still a link" test -L "link.$x"
  check "$option through a link: target replaced" test "$(head -c 3 "real/out.$x")" != old
  ln -s "real/new.$x" "dangling.$x"
  run "dangling.$x"
  check "$option through a dangling link: status" is $? 0
  check "$option through a dangling link: still a link" test -L "dangling.$x"
  check "$option through a dangling link: target made" test -s "real/new.$x"
  mkfifo "fifo.$x"
  timeout 20 cat "fifo.$x" > from_fifo &  # never waits for ever on a run that fails first
  reader=$!
  run "fifo.$x"
  check "$option into a FIFO: status" is $? 0
  wait $reader
  check "$option into a FIFO: still a FIFO" test -p "fifo.$x"
  check "$option into a FIFO: written into it" test -s from_fifo
  run "folder.$x"
  ends_one_line "$option onto a folder" $? "folder.$x"
  if [[ $devices == yes ]]; then
    run "null.$x"
    check "$option into a null device: status" is $? 0
    run "full.$x"
    ends_one_line "$option into a full device" $? "full.$x"
    check "$option into a full device: the reason" has_line err "rings: cannot write full.$x: No space left on device"
    check "$option: the devices stay devices" test -c "null.$x" -a -c "full.$x"
  fi
  check "$option: no temporary file left" no_temporary_left
  # A name is shown back with its control bytes escaped.
  run $'no\e[31mfolder/out.'"$x"
  ends_one_line "$option with a control byte in a missing folder" $? 'no\x1B[31mfolder/out.'"$x"
  # A file over the size limit is a failed write, not a crash nor the end by SIGXFSZ.
  rm -f "big.$x"
  (ulimit -f 8; "$rings" --screen none --keys '25{Enter}{wait 200}x' "$option" "big.$x" < /dev/null > out 2> err)
  ends_one_line "$option over the file size limit" $? "big.$x"
  check "$option over the file size limit: no temporary file left" no_temporary_left
  # A write that fails ends the run at once, not at its natural end (which this one never has).
  [[ $option == --screenshot ]] && limits=() || limits=("ulimit -f 8" "mknod big.$x c 1 7")
  for limit in "${limits[@]}"; do
    rm -f "big.$x"
    (eval "$limit"; exec "$rings" --screen none --speed max --keys '25{Enter}{wait 100000000}x' \
      "$option" "big.$x" < /dev/null > out 2> err) &
    { wait_for_exit $! 60 "the endless run failing to write $option ($limit)"; } 2> /dev/null
    ends_one_line "$option failing in an endless run ($limit)" $? "big.$x"
    check "$option failing in an endless run ($limit): no temporary file left" no_temporary_left
  done
  # The file replaced keeps its permissions and owner (rings runs as root here; an in-place
  # trace keeps them anyway).
  echo old > "kept.$x"
  chown 1234:5678 "kept.$x"
  chmod 600 "kept.$x"
  run "kept.$x"
  check "$option over a file of mode 600: status" is $? 0
  check "$option over a file of mode 600: mode and owner kept" is "$(stat -c '%a %u:%g' "kept.$x")" "600 1234:5678"
  # Every legal name: as long as a folder allows (255 bytes), in a path as long as the system
  # allows (4,095).
  long=$(printf "%0$((255 - ${#x} - 1))d.$x" 0)
  deep=$work
  while [ $((4095 - ${#deep} - 1)) -gt 255 ]; do
    step=$((4095 - ${#deep} - 1 - 255 - 1))  # one more folder, leaving room for a name
    [ $step -gt 200 ] && step=200
    [ $step -lt 1 ] && step=1
    deep=$deep/$(printf "%0${step}d" 0)
  done
  mkdir -p "$deep"
  deepest=$deep/$(printf "%0$((4095 - ${#deep} - 1 - ${#x} - 1))d.$x" 0)
  for name in "$long" "$deepest"; do
    base=${name##*/}
    what="$option to a name of ${#base} bytes (${#name} with its folder)"
    run "$name"
    check "$what: status" is "$?:$(cat err)" "0:"
    check "$what: written" test -s "$name"
  done
  rm -rf "$work/deep" "$long"
done
# The first figure in the trace t.
started_drawing() { wait_until 'grep -qs "^figure" t' || fail "$1: no figure in the trace within 30 s"; }
# A run ended by a signal still holds the memory it was using: under a leak checker
# (tools/valgrind-e2e.sh) these runs use the binary itself.
killed_rings=${RINGS_UNCHECKED:-$rings}

# Two outputs that are one file (by one name, a link, a hard link), or an output that is standard
# input or output, are a bad command line: status 2, one line, nothing run, nothing touched.
echo old > one.gif
ln -sf one.gif soft.gif
ln -f one.gif hard.gif
echo 5 > in.txt
# Links to the standard streams as the process sees them, in this folder: a faulty build that
# replaced an output would replace the link, never a device.
ln -sf /proc/self/fd/0 stdin.link
ln -sf /proc/self/fd/1 stdout.link
clashes=(
  "--screenshot x.gif --record x.gif --trace x.gif|--trace \"x.gif\" and --screenshot \"x.gif\" are one file"
  "--screenshot one.gif --record soft.gif|--screenshot \"one.gif\" and --record \"soft.gif\" are one file"
  "--trace hard.gif --record one.gif|--trace \"hard.gif\" and --record \"one.gif\" are one file"
  "--record ./x.gif --screenshot x.gif|--screenshot \"x.gif\" and --record \"./x.gif\" are one file"
  "--trace stdin.link|--trace \"stdin.link\" is the standard input of rings"
  "--screenshot stdin.link|--screenshot \"stdin.link\" is the standard input of rings"
  "--trace in.txt|--trace \"in.txt\" is the standard input of rings"
  "--trace stdout.link|--trace \"stdout.link\" is the standard output of rings"
  "--record out.gif --trace out.txt|--trace \"out.txt\" is the standard output of rings")
for row in "${clashes[@]}"; do
  # shellcheck disable=SC2086
  "$rings" --screen none --keys '3{Enter}x' ${row%%|*} < in.txt > out.txt 2> err
  check "clash '${row%%|*}'" is "$?:$(cat err)" "2:rings: ${row#*|}"
  check "clash '${row%%|*}': nothing touched" is "$(cat in.txt one.gif out.txt):$(ls x.gif 2> /dev/null)" "5
old:"
done

# One trace for many runs: while one run holds it, the others are refused ("in use", status 1)
# and the trace stays whole, the first run's alone.
rm -f t
(exec env --default-signal "$killed_rings" --screen none --speed 6000 \
  --keys "20{Enter}{wait 10000}x" --trace t < /dev/null > out 2> err) &
holder=$!
started_drawing "the run holding the trace"
sharing=()
for n in $(seq 19); do
  "$rings" --screen none --keys '3{Enter}x' --trace t < /dev/null > "out.$n" 2> "err.$n" &
  sharing+=($!)
done
for n in $(seq 19); do
  wait "${sharing[n - 1]}"
  check "run $n sharing the trace: refused" is "$?:$(cat "err.$n")" "1:rings: cannot write t: in use by another run"
done
kill -TERM $holder
{ wait_for_exit $holder 30 "the run holding the trace"; } 2> /dev/null
check "the run holding the trace: ended by SIGTERM" is $? 143
tr -d '\000' < t > t.without_nul
check "the shared trace: no NUL byte" cmp -s t t.without_nul
check "the shared trace: whole, one run's lines" is "$(grep -cav -e '^answer entry=3230 accepted single=41A00000$' \
  -e '^key char=[0-9A-F]* scan=[0-9A-F]*$' -e '^figure n=[0-9]* clock=[0-9A-F]* ends=[-0-9,]* line=[0-9]* rings=20$' \
  -e '^trace version=1 .*$' -e '^clock time=[0-9:.]*$' t)" 0
check "the shared trace: one first line" is "$(grep -c '^trace version=' t)" 1

# Where the folder makes no unnamed files (a file system without O_TMPFILE, here by a preloaded
# library), the pictures go under a random temporary name beside the file, renamed when
# complete and removed by an ending by signal.
if [[ -n ${RINGS_NO_UNNAMED_FILES:-} ]]; then
  no_unnamed=(env --default-signal "ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0"
    "LD_PRELOAD=$RINGS_NO_UNNAMED_FILES")
  rm -f t named.png named.gif
  "${no_unnamed[@]}" "$rings" --screen none --clock 12:00:00.00 --keys '3{Enter}{wait 2}x' \
    --screenshot named.png --record named.gif < /dev/null > out 2> err
  check "no unnamed files: status" is "$?:$(cat err)" "0:"
  check "no unnamed files: the picture" is "$("${PYTHON:-python3}" "$here/png_info.py" named.png | head -2 | tr '\n' ' ')" "640 480 "
  check "no unnamed files: the recording" test "$(head -c 6 named.gif)" = GIF89a
  check "no unnamed files: no temporary file left" no_temporary_left
  (exec "${no_unnamed[@]}" "$killed_rings" --screen none --speed 6000 \
    --keys "20{Enter}{wait 10000}x" --record r.gif --trace t < /dev/null > out 2> err) &
  pid=$!
  started_drawing "no unnamed files, SIGTERM"
  check "no unnamed files: the temporary file while recording" compgen -G 'r.gif.tmp????????' > /dev/null
  kill -TERM $pid
  { wait_for_exit $pid 30 "the run without unnamed files sent SIGTERM"; } 2> /dev/null
  check "no unnamed files, SIGTERM: status" is $? 143
  check "no unnamed files, SIGTERM: no temporary file left" no_temporary_left
fi

# A terminal is no place for a picture's bytes (they would be commands to it): refused, nothing
# sent to it. The terminal is a pty made here, under a name ending as the options ask.
check "pictures refused by a terminal" "${PYTHON:-python3}" - "$rings" <<'PY'
import os, subprocess, sys
master, slave = os.openpty()
for option, name in (("--record", "t.gif"), ("--screenshot", "t.png")):
    if os.path.lexists(name):
        os.unlink(name)
    os.symlink(os.ttyname(slave), name)
    run = subprocess.run([sys.argv[1], "--screen", "none", "--keys", "3{Enter}x", option, name],
                         stdin=subprocess.DEVNULL, capture_output=True)
    os.set_blocking(master, False)
    try:
        sent = os.read(master, 4096)
    except BlockingIOError:
        sent = b""
    assert (run.returncode, run.stderr, sent) == (1, f"rings: cannot write {name}: it is a terminal\n".encode(), b""), (option, run)
PY

# Out of memory (a limit on the address space): at any limit at which rings can start, a run with
# the largest canvas ends either well or with "out of memory" and status 1, never a crash, and
# leaves nothing half written: no recording but a whole one, no temporary file. The limits go up
# from the lowest at which --version answers. (Not under the sanitizers, which reserve more
# address space than any such limit.)
if ! ldd "$killed_rings" | grep -q libasan; then
  limit=16000
  # (Below it the libraries cannot be loaded, or abort: the shell's notice of that is dropped.)
  while ! { (ulimit -v $limit; exec "$killed_rings" --version > /dev/null 2>&1); } 2> /dev/null; do
    limit=$((limit + 1000))
  done
  short=0
  for step in $(seq 0 2 40); do
    rm -f r.gif s.png
    (ulimit -v $((limit + step * 1000)); exec "$killed_rings" --screen none --text-mode 255x255 \
      --keys '5{Enter}{wait 3}x' --record r.gif --screenshot s.png < /dev/null > out 2> err)
    got=$?
    if [[ $got == 1 ]]; then
      short=$((short + 1))
      check "out of memory at $((limit + step * 1000)) kB: one line" is "$(cat err)" "rings: out of memory"
      check "out of memory at $((limit + step * 1000)) kB: no recording" test ! -e r.gif
    else
      check "enough memory at $((limit + step * 1000)) kB: status" is "$got:$(cat err)" "0:"
      check "enough memory at $((limit + step * 1000)) kB: the recording whole" is "$(tail -c 1 r.gif | od -An -tx1)" " 3b"
    fi
    [[ ! -e s.png ]] || check "at $((limit + step * 1000)) kB: the picture whole" "${PYTHON:-python3}" "$here/png_info.py" s.png > /dev/null
    check "at $((limit + step * 1000)) kB: no temporary file left" no_temporary_left
  done
  check "out of memory: some limit too low for the run" test $short -gt 0
fi

# The descriptor of a pipe, named as such: written into.
"$rings" --screen none --keys '3{Enter}x' --screenshot /dev/fd/3 3>&1 > out 2> err < /dev/null | cat > from_pipe
check "--screenshot /dev/fd/3 on a pipe: status" is "${PIPESTATUS[0]}" 0
check "--screenshot /dev/fd/3 on a pipe: the picture" is "$("${PYTHON:-python3}" "$here/png_info.py" from_pipe | head -2 | tr '\n' ' ')" "640 480 "

# Endings by signal of a headless run: the signal's usual status, nothing under the recording's
# name and no temporary file (SIGKILL too: the recording has no name until it is complete);
# SIGINT is Ctrl+Break, dropped while drawing, so the run goes on.
for row in TERM:143 HUP:129 QUIT:131 USR1:138 USR2:140 ALRM:142 XCPU:152 VTALRM:154 PROF:155 \
  TRAP:133 KILL:137 INT:0; do
  sig=${row%%:*}
  rm -f t r.gif r.gif.tmp*
  figures=10000  # far more than a run can draw before the signal, however slow
  [[ $sig == INT ]] && figures=3
  (ulimit -c 0; exec env --default-signal "$killed_rings" --screen none --speed 6000 \
    --keys "20{Enter}{wait $figures}x" --record r.gif \
    --trace t < /dev/null > out 2> err) &
  pid=$!
  started_drawing "SIG$sig"
  kill -"$sig" $pid
  { wait_for_exit $pid 30 "the run sent SIG$sig"; } 2> /dev/null  # no job notice from the shell
  check "SIG$sig while drawing: status" is $? "${row##*:}"
  check "SIG$sig while drawing: no temporary file" no_temporary_left
  if [[ $sig == INT ]]; then
    check "SIGINT while drawing: the run went on" has_line t "exit status=0"
    check "SIGINT while drawing: the recording made" test -s r.gif
  else
    check "SIG$sig while drawing: no recording" test ! -e r.gif
  fi
done

# A signal ignored at the start stays ignored (nohup): SIGHUP does not end the run.
rm -f t
(trap '' HUP; exec "$rings" --screen none --speed 6000 --keys '20{Enter}{wait 3}x' --trace t \
  < /dev/null > out 2> err) &
pid=$!
started_drawing "SIGHUP ignored"
kill -HUP $pid
wait_for_exit $pid 30 "the run ignoring SIGHUP"
check "SIGHUP ignored from the start: status" is $? 0
check "SIGHUP ignored from the start: the run went on" has_line t "exit status=0"

finish "all headless end-to-end checks passed"
