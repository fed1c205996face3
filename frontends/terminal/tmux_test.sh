#!/bin/sh
# End-to-end tests of the terminal screen inside tmux (a private server, no config, 80 x 25): the
# prompt and cursor, typing and the editing keys, the cursor shapes, the label line, a resize,
# a refusal, forced sixel refused, the break, a piped answer and its typed groups, the pacing
# (after a piped answer's wait and a stop too), a key during a slow figure, the Pause key's hold,
# a full run to character art (and one without its module), the terminal modes after every ending
# (signals too), no raw control byte from a hostile entry or NO87, and replays: runs on the local
# clock replayed headless pixel for pixel, and on the terminal, following a clock across midnight.
# Waits for events, each with a bound: the pane's text, the trace, the raw output, /proc (a stop;
# rings asleep with nothing left to do), a pane title written after rings's output. Exit 77
# (skipped) when tmux is missing.
# The conditions handed to wait_until are evaluated there, hence single quotes and variables
# that look unused:
# shellcheck disable=SC2016,SC2034,SC2317
set -u
rings=$1
e2e=$(cd "$(dirname "$0")/../../tests/e2e" && pwd)
# shellcheck source=tests/e2e/lib.sh
. "$e2e/lib.sh"
needs tmux
work=$(mktemp -d)
# A FIFO nobody writes: a pane's script reads it to stay open until its session is ended.
mkfifo "$work/keep"
# A server of this run's own: other tests may run tmux at the same time.
socket="rings_test_$$_${work##*.}"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
socket_path=""
# The server leaves its socket behind when killed.
cleanup() {
  tm kill-server 2>/dev/null
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP TERM
# A session that lives for the whole test keeps the server up while the test's own session is
# killed and started again; without it the next start can race the exiting server.
tm new-session -d -s keep "sleep 3600"
socket_path=$(tm display -p -t keep '#{socket_path}')
screen() { tm capture-pane -p -t t; }
screen_has() { screen | grep -qF -- "$1"; }

environment=""
input=""
stdin=""
typed_ahead=""
# Starts rings with `$@` in a fresh pane as the terminal's foreground job (as from a shell with
# job control, so that a stop signal stops it), every signal at its default whatever the test was
# started with, recording stty before and after, the exit status and the raw output bytes.
# `$input`, when set, is a command whose output is rings's standard input; `$stdin`, a FIFO that
# is.
launch() {
  rm -f "$work"/before "$work"/after "$work"/status "$work"/trace "$work"/raw "$work"/go \
    "$work"/pid "$work"/leftover
  tm kill-session -t t 2>/dev/null
  mkfifo "$work/go"
  # The leftover is what is in the terminal's input when rings has ended, read without waiting.
  cat >"$work/run.sh" <<SCRIPT
ulimit -c 0
$environment
read -r _ <"$work/go"
stty -g >"$work/before"
${input:+$input |} python3 "$e2e/foreground.py" env --default-signal \
  sh -c 'echo \$\$ >"$work/pid"; exec "\$0" "\$@"' \
  "$rings" --screen terminal --trace "$work/trace" $* ${stdin:+<"$stdin"}
echo \$? >"$work/status"
stty -g >"$work/after.now"
stty -icanon min 0 time 0 && dd bs=256 count=1 2>/dev/null >"$work/leftover"
stty "\$(cat "$work/after.now")" && mv "$work/after.now" "$work/after"
read -r _ <"$work/keep" # keeps the pane and its screen for the test to read, until the session ends
SCRIPT
  tm new-session -d -s t -x 80 -y 25 "sh $work/run.sh"
  tm pipe-pane -O -t t "cat >>$work/raw"
  # Keys typed before rings starts wait in the terminal's input: its echo shows they are there.
  if [ -n "$typed_ahead" ]; then
    tm send-keys -t t -l "$typed_ahead"
    wait_until '[ "$(screen | head -1)" = "$(printf %s "$typed_ahead" | cat -v)" ]' ||
      fail "keys typed ahead not echoed"
  fi
  # rings starts once its bytes are recorded: the pane's script reads the FIFO go until it is
  # opened and closed here.
  timeout 30 sh -c ': >"$1"' - "$work/go" || give_up "the pane's script never started ($*)"
}
# As launch, then waits for the first prompt.
start() {
  launch "$@"
  wait_until 'screen_has "How big do you want the circles?"' || fail "no prompt ($*)"
}
finished() { wait_until '[ -s "$work/after" ]' || fail "rings did not end ($1)"; }
expect_status() {
  finished "$2"
  [ "$(cat "$work/status" 2>/dev/null)" = "$1" ] || fail "status $(cat "$work/status" 2>/dev/null), expected $1 ($2)"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored ($2)"
}
# The pid of this test's rings (other tests may run rings at the same time).
rings_pid() { cat "$work/pid" 2>/dev/null; }
rings_state() { sed 's/.*) //' "/proc/$(rings_pid)/stat" 2>/dev/null | cut -c1; }
# Stops rings with the signal `$1` and waits until it has stopped (state T in /proc): a signal
# sent sooner would reach it before the stop, or while the stop's handler is still at work.
stop_rings() {
  kill -"$1" "$(rings_pid)"
  wait_until '[ "$(rings_state)" = T ]' || fail "SIG$1 did not stop rings"
}
# rings has done all it can until something comes: asleep in poll(2) (number 7 on x86-64) with
# no timeout (-1, the third argument), so no frame is due, its output is written, and whatever it
# had read is handled. `$1`: the descriptors polled, 2 for the terminal and the signals' pipe, 3
# with standard input when the entry waits for a pipe.
rings_waits() {
  [ "$(rings_state)" = S ] || return 1
  read -r number _ polled timeout _ <"/proc/$(rings_pid)/syscall" 2>/dev/null || return 1
  [ "$number" = 7 ] && [ "$polled" = "0x$1" ] && [ "${timeout%ffffffff}" != "$timeout" ]
}
# Answers the key prompt once rings waits for its key. The prompt may be shown before its pause,
# and the keys typed in the pause are dropped with the keyboard's contents when it ends (a key
# sent as soon as the prompt shows is lost on a loaded machine).
answer_key_prompt() {
  wait_until 'screen_has "Hit any key to return to system"' || fail "no key prompt ($1)"
  wait_until 'rings_waits 2' || fail "rings does not wait for the key prompt's key ($1)"
  tm send-keys -t t q
}
pane_tty() { tm display -p -t t '#{pane_tty}'; }
# Waits until tmux has taken in all that was written to the pane: a title written to the pane's
# terminal now comes after it.
titles=0
terminal_caught_up() {
  titles=$((titles + 1))
  printf '\033]2;caught up %s\033\134' "$titles" >"$(pane_tty)"
  wait_until '[ "$(tm display -p -t t "#{pane_title}")" = "caught up $titles" ]'
}
# How many bytes wait in the terminal's input, unread (every one counts in raw mode).
terminal_input() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0])' "$(pane_tty)"
}

# The prompt, the cursor at column 34 and shown while the entry waits; typing; a refusal.
start
[ "$(tm display -p -t t '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 33 0" ] || fail "cursor not at row 1, column 34"
tm send-keys -t t 12
wait_until 'screen_has "circles? 12"' || fail "typed 12 not shown"
tm send-keys -t t x Enter
wait_until 'screen_has "Redo from start"' || fail "no refusal"
[ "$(screen | grep -c 'How big do you want the circles?')" = 2 ] || fail "prompt not asked again"

# Ctrl+C: "*Break*" right after the entry, the key prompt, a key, status 0.
tm send-keys -t t C-c
wait_until 'screen_has "*Break*"' || fail "no break report"
answer_key_prompt "break"
expect_status 0 "break"
screen_has "*Break*" || fail "the report is not readable after the end"

# SIGINT from outside is Ctrl+Break: a break in the entry.
start
kill -INT "$(rings_pid)"
wait_until 'screen_has "*Break*"' || fail "SIGINT is not a break"
answer_key_prompt "SIGINT"
expect_status 0 "SIGINT"

# A full run: figures as character art, a key ends it, the screen is cleared, status 0. Inside
# tmux, without COLORTERM, the art is in 256 colours, which tmux turns into what the terminal
# outside has.
environment="unset COLORTERM"
start --speed max
environment=""
tm send-keys -t t 20 Enter
wait_until 'grep -q "^figure n=3 " "$work/trace"' || fail "no figures drawn"
wait_until 'screen | grep -q "[▀▄▌▐▖▗▘▝]"' || fail "no character art"
tm send-keys -t t q
expect_status 0 "normal end"
[ -z "$(screen | tr -d ' \n')" ] || fail "screen not cleared at the end"
grep -aq "$(printf '\033')\[38;5;" "$work/raw" || fail "character art not in 256 colours in tmux"
if grep -aqE '[34]8;2;' "$work/raw"; then fail "24-bit colour in tmux without COLORTERM"; fi

# Character art without its module (a copy of the binary alone in a folder): the text stage as
# ever, then at the first picture one line naming the module, status 1, the terminal restored.
mkdir -p "$work/alone/bin"
cp "$rings" "$work/alone/bin/rings"
with_modules=$rings
rings=$work/alone/bin/rings
start --speed max
tm send-keys -t t 20 Enter
expect_status 1 "no character-art module"
# The line is written where the text stage left the cursor, and wraps.
said=$(screen | tr -d '\n')
[ "$(printf %s "$said" | grep -o 'rings: [^:]*' | tr '\n' '|')" = "rings: cannot draw character art|" ] ||
  fail "not one line of ours without the character-art module"
printf %s "$said" | grep -q 'rings: cannot draw character art: .*/lib/rings/character-art\.so: ' ||
  fail "the line does not name the character-art module"
rings=$with_modules

# Sixel forced inside a tmux that does not draw it (3.3 has none of its own): refused before the
# run with one line, the terminal given back.
launch --graphics sixel
expect_status 2 "--graphics sixel in tmux"
wait_until 'screen_has "rings: --graphics sixel: tmux does not draw sixel images itself"' ||
  fail "--graphics sixel in tmux: no refusal on the screen: $(screen | head -3)"

# The editing keys, seen in the entry and the cursor's column (the entry starts at column 34).
cursor_at() { wait_until "[ \"\$(tm display -p -t t '#{cursor_x}')\" = $(($1 + 33)) ]"; }
# capture-pane drops the blanks at the end of a row, so an empty entry ends at the "?".
first_row_is() { wait_until "[ \"\$(screen | head -1)\" = \"\$(echo \"$1\" | sed 's/ *\$//')\" ]"; }
entry_is() { first_row_is "How big do you want the circles? $1"; }
start
tm send-keys -t t 1234
entry_is 1234 || fail "typed 1234 not shown"
tm send-keys -t t Left Left
cursor_at 2 || fail "Left Left: cursor not at index 2"
tm send-keys -t t Home
cursor_at 0 || fail "Home: cursor not at index 0"
tm send-keys -t t DC
entry_is 234 || fail "Del at the start does not remove the 1"
tm send-keys -t t End
cursor_at 3 || fail "End: cursor not at index 3"
tm send-keys -t t BSpace
entry_is 23 || fail "Backspace at the end does not remove the 4"
# Esc alone (ESC followed at once by a letter is Alt+letter), then a three-word entry.
tm send-keys -t t Escape
entry_is '' || fail "Esc did not empty the entry"
tm send-keys -t t 'abc, de fg'
entry_is 'abc, de fg' || fail "'abc, de fg' not shown"
tm send-keys -t t C-Left
cursor_at 8 || fail "Ctrl+Left: not on the last word"
tm send-keys -t t C-Left
cursor_at 5 || fail "Ctrl+Left twice: not on the second word"
tm send-keys -t t C-Right
cursor_at 8 || fail "Ctrl+Right: not on the last word"

# Ins: the cursor becomes a block (DECSCUSR 2) and typing inserts; Ins again: an underline
# (DECSCUSR 4) and typing overwrites. The shapes are read from the raw bytes after each key.
underline=$(printf '\033[4 q') block=$(printf '\033[2 q')
raw_since() { tail -c +$(($1 + 1)) "$work/raw"; }
raw_size() { wc -c <"$work/raw"; }
raw_has_since() { raw_since "$1" | grep -aqF -- "$2"; }
raw_has_since 0 "$underline" || fail "no underline cursor in overwrite mode"
mark=$(raw_size)
tm send-keys -t t Home IC 9
entry_is '9abc, de fg' || fail "Ins: typing does not insert"
wait_until 'raw_has_since $mark "$block"' || fail "no block cursor in insert mode"
mark=$(raw_size)
tm send-keys -t t IC 8
entry_is '98bc, de fg' || fail "Ins again: typing does not overwrite"
wait_until 'raw_has_since $mark "$underline"' || fail "no underline cursor back in overwrite mode"

# Ctrl+T: the label line on row 25, then blank again; the entry unchanged.
labels='1       2       3       4       5       6       7       8       9       10'
row25() { screen | sed -n 25p; }
tm send-keys -t t C-t
wait_until '[ "$(row25)" = "$labels" ]' || fail "Ctrl+T: no label line on row 25"
tm send-keys -t t C-t
wait_until '[ -z "$(row25 | tr -d " ")" ]' || fail "Ctrl+T again: row 25 not blank"
entry_is '98bc, de fg' || fail "Ctrl+T changed the entry"

# A resize redraws everything, clipped to the new size; growing back shows the whole page.
tm resize-window -t t -x 30 -y 10
first_row_is "How big do you want the circle" ||
  fail "resize to 30 x 10: first row not clipped to 30 columns"
[ -z "$(screen | sed -n 2,10p | tr -d " \n")" ] || fail "resize to 30 x 10: text wrapped or left over"
tm resize-window -t t -x 80 -y 25
entry_is '98bc, de fg' || fail "resize back to 80 x 25: the page not redrawn"
# A resize right after a frame, sooner than the next frame may go out, is drawn all the same
# while the run waits for the next key. A watcher sets the size on the pane's terminal, as tmux
# does on a resize, as soon as the raw output holds the frame that drew a typed "z": within about
# a millisecond of it, inside the frame interval unless the machine is loaded. Set there, the
# resize is not held back by tmux's own timing, and the pane, 80 x 25 for tmux all along, shows
# the page redrawn for 40 x 12 where a resize by tmux would leave the old rows as they were.
set_terminal_size() {
  python3 -c 'import fcntl, os, struct, sys, termios, time
tty, raw, watching, columns, rows = sys.argv[1:6]
if len(sys.argv) > 6:
    start, text = int(sys.argv[6]), sys.argv[7].encode()
    open(watching, "w").close()
    deadline = time.monotonic() + 30
    while True:
        with open(raw, "rb") as f:
            f.seek(start)
            if text in f.read():
                break
        if time.monotonic() > deadline:
            sys.exit(1)
        time.sleep(0.001)
fd = os.open(tty, os.O_RDWR | os.O_NOCTTY)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", int(rows), int(columns), 0, 0))' \
    "$(pane_tty)" "$work/raw" "$work/watching" "$@"
}
rm -f "$work/watching"
set_terminal_size 40 12 "$(raw_size)" z &
watcher=$!
wait_until '[ -e "$work/watching" ]' || fail "the watcher of the raw output did not start"
tm send-keys -t t End z
wait "$watcher" || fail "no frame with the typed z in the raw output"
first_row_is "How big do you want the circles? 98bc, d" ||
  fail "resize right after a frame: not redrawn until the next key"
set_terminal_size 80 25
entry_is '98bc, de fgz' || fail "size set back to 80 x 25: the page not redrawn"
tm send-keys -t t C-c
answer_key_prompt "editing"
expect_status 0 "editing"

# The answer from a pipe: the figure is drawn on the terminal and the end of the input (the key
# poll reads it too) ends the run normally. The pipe ends once tmux has taken in the character
# art (the test then closes the FIFO the pipe reads last): a terminal slow to read gets no frame
# while the figure is drawn, and an input already at its end when the figure is complete ends
# the run without one.
art='[▀▄▌▐▖▗▘▝▙▛▜▟▚▞]'
rm -f "$work/pipe_end"
mkfifo "$work/pipe_end"
input="{ echo 40; cat '$work/pipe_end'; }"
launch
wait_until 'grep -aq "$art" "$work/raw"' || fail "piped run: no character art on the terminal"
timeout 30 sh -c ': >"$0"' "$work/pipe_end" || fail "piped run: the pipe's end was never read"
finished "piped run"
input=""
grep -q "^answer entry=3430 accepted" "$work/trace" || fail "the answer did not come from the pipe"
grep -q "^figure n=1 " "$work/trace" || fail "piped run drew no figure"
expect_status 0 "answer from a pipe"

# An answer from a pipe that stays open (a FIFO this test writes, then closes): the prompt is on
# the screen while the input waits, not only once it ends. Bytes of a pipe are typed characters
# that the entry takes in groups: a group goes into the entry (and onto the screen) when a 17th
# byte comes or when a byte with an action of its own does (Ctrl+B here), so a lone "a" is not
# shown until the input ends, and then with its report. Each case: the bytes, the first row once
# rings has taken them in and waits for more, the entry shown at the end.
mkfifo "$work/in"
while IFS='|' read -r bytes waiting shown; do
  bytes=$(printf '%b' "$bytes")
  exec 3<>"$work/in"  # read and write: opening does not wait for the reader
  stdin="$work/in"
  launch
  stdin=""
  wait_until 'screen_has "How big do you want the circles?"' || fail "piped entry never shown ($bytes)"
  wait_until 'rings_waits 3' || fail "piped entry shown, but rings does not wait for the pipe ($bytes)"
  printf '%s' "$bytes" >&3
  # The write woke rings: asleep in its wait again, it has read all the bytes and drawn.
  wait_until 'rings_waits 3' || fail "piped '$bytes': rings does not wait for more"
  terminal_caught_up || fail "piped '$bytes': tmux did not take in the output"
  first_row_is "How big do you want the circles? $waiting" ||
    fail "piped '$bytes' while the pipe waits: '$(screen | head -1)'"
  exec 3>&-
  finished "piped '$bytes'"
  screen_has "circles? $shown" || fail "piped '$bytes' at the end: '$(screen | head -1)'"
  screen_has "Input past end of file" || fail "piped '$bytes': no report of the input's end"
done <<'CASES'
a||a
0123456789abcdefg|0123456789abcdef|0123456789abcdefg
12\002|12|12
CASES

# --speed paces the drawing: at 10 000 pixels a second a figure of 20 rings (about 3,000 pixels
# with the clock standing still) takes about 0.3 s, so three figures never arrive together (flat
# out they take milliseconds). The bound is a quarter of the expected time, to stay clear of a
# slow machine's noise either way.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
start --speed 10000 --clock 12:00:00.00
tm send-keys -t t 20 Enter
wait_until 'grep -q "^figure n=1 " "$work/trace"' || fail "paced run: no first figure"
t1=$(now_ms)
wait_until 'grep -q "^figure n=4 " "$work/trace"' || fail "paced run: no fourth figure"
t4=$(now_ms)
[ $((t4 - t1)) -ge 225 ] || fail "--speed 10000: figures 2 to 4 came in $((t4 - t1)) ms, not paced"
tm send-keys -t t q
expect_status 0 "paced run"

# The time spent waiting for a pipe's answer, or stopped, is not owed to the drawing. Each figure
# (the clock standing still: about 3,000 pixels) takes 0.5 s at 6,000 pixels a second; owing 1 s
# of waiting would draw the first at once, owing 1.4 s stopped would draw the next three in about
# 0.1 s. What is tested is time passing, so the test lets pass what a headless run at the same
# pace takes for two figures (1 s) and for three (1.5 s): more than the figures measured against.
exec 3<>"$work/in"
stdin="$work/in"
launch --speed 6000 --clock 12:00:00.00
stdin=""
wait_until 'rings_waits 3' || fail "paced pipe: rings does not wait for the pipe"
pace_time "$rings" 6000 20 2 # the pipe stays empty for two figures' time
t0=$(now_ms)
echo 20 >&3
wait_until 'grep -qs "^answer entry=3230 accepted" "$work/trace"' || fail "paced pipe: no answer"
wait_until 'grep -q "^figure n=1 " "$work/trace"' || fail "paced pipe: no first figure"
[ $(($(now_ms) - t0)) -ge 250 ] ||
  fail "paced pipe: the first figure in $(($(now_ms) - t0)) ms after 1 s of waiting: a burst"
kill -TERM "$(rings_pid)"
exec 3>&-
expect_status 143 "paced pipe, then SIGTERM"
start --speed 6000 --clock 12:00:00.00
tm send-keys -t t 20 Enter
wait_until 'grep -q "^figure n=1 " "$work/trace"' || fail "paced resume: no first figure"
stop_rings TSTP
pace_time "$rings" 6000 20 3 # stopped for three figures' time
kill -CONT "$(rings_pid)"
t0=$(now_ms)
wait_until 'grep -q "^figure n=4 " "$work/trace"' || fail "paced resume: no fourth figure"
[ $(($(now_ms) - t0)) -ge 700 ] ||
  fail "paced resume: figures 2 to 4 in $(($(now_ms) - t0)) ms after 1.4 s stopped: a burst"
tm send-keys -t t q
expect_status 0 "paced run stopped and resumed"

# Ctrl+C while a figure is drawn at a crawl (hours at 50 pixels a second) ends the run once the
# rest of the figure is drawn flat out: the same figure and picture as the headless run.
start --speed 50 --clock 12:00:00.00 --screenshot "$work/hurried.png"
tm send-keys -t t 300 Enter
wait_until 'grep -q "^key char=0D" "$work/trace"' || fail "hurried run: the answer was not taken"
tm send-keys -t t C-c
expect_status 0 "Ctrl+C during a figure"
"$rings" --screen none --clock 12:00:00.00 --keys '300{Enter}{wait 1}{Ctrl+C}' \
  --trace "$work/headless.trace" --screenshot "$work/headless.png" >/dev/null 2>&1
[ "$(grep '^figure' "$work/trace")" = "$(grep '^figure' "$work/headless.trace")" ] ||
  fail "hurried run: figures differ from the headless run's"
cmp -s "$work/hurried.png" "$work/headless.png" || fail "hurried run: the picture differs from the headless one"

# The Pause key, as kitty's keyboard protocol reports it (CSI 57362 u): no figure is drawn from it
# until the next key, which only ends the hold; the key after it ends the run.
figures() { grep -c '^figure' "$work/trace" || true; }
start --speed 300000
tm send-keys -t t 5 Enter
wait_until 'grep -q "^figure" "$work/trace"' || fail "no figure before the Pause"
tm send-keys -t t -H 1b 5b 35 37 33 36 32 75
wait_until 'grep -q "^pause$" "$work/trace"' || fail "no pause in the trace after the Pause key"
held=$(figures)
# Held, rings sleeps with nothing to do (no timeout), where a drawing run never does.
wait_until 'rings_waits 2' || fail "the Pause did not hold the drawing: rings does not rest"
[ "$(figures)" = "$held" ] || fail "the Pause did not hold the drawing: $held figures, then $(figures)"
tm send-keys -t t x
wait_until 'grep -q "^pause ends char=78 scan=2D$" "$work/trace"' || fail "the x did not end the hold"
wait_until '[ "$(figures)" -gt "$held" ]' || fail "the drawing did not go on after the hold"
tm send-keys -t t q
expect_status 0 "Pause, a key, then a key"
[ "$(grep '^key' "$work/trace" | tail -1)" = "key char=71 scan=10" ] ||
  fail "the program took '$(grep '^key' "$work/trace" | tail -1)' to end the run, not the q"
! grep -q '^key char=78' "$work/trace" || fail "the key that ended the hold reached the program"

# Endings by signal, while the figures are drawn as character art: the terminal back as found,
# the picture cleared (none left under the shell's prompt), the signal's usual status.
for sig in TERM:143 HUP:129 QUIT:131 USR1:138 USR2:140 ALRM:142 XCPU:152 VTALRM:154 PROF:155 \
  TRAP:133; do
  start
  tm send-keys -t t 5 Enter
  wait_until 'grep -q "^figure" "$work/trace"' || fail "no figure drawn (SIG${sig%%:*})"
  wait_until 'screen | grep -q "[▀▄▌▐▖▗▘▝]"' || fail "no character art (SIG${sig%%:*})"
  kill -"${sig%%:*}" "$(rings_pid)"
  expect_status "${sig##*:}" "SIG${sig%%:*}"
  # (The shell's notice of the signal may stand on the cleared screen.)
  ! screen | grep -q "[▀▄▌▐▖▗▘▝]" || fail "picture left on the screen after SIG${sig%%:*}"
done

# Two ending signals close together, a random 0 to 300 microseconds apart, at the prompt: the
# terminal back as found, the status one of the two signals' (signal_pairs_test.py tries more
# pairs, and the pairs held apart, on a pty). RINGS_SIGNAL_PAIRS trials (10).
trials=${RINGS_SIGNAL_PAIRS:-10}
while [ "$trials" -gt 0 ]; do
  trials=$((trials - 1))
  start
  statuses=$(python3 -c 'import os, random, signal, sys, time
pairs = [("TERM", "HUP"), ("HUP", "TERM"), ("QUIT", "TERM"), ("USR1", "USR2")]
first, second = (getattr(signal, "SIG" + name) for name in random.choice(pairs))
gap = random.uniform(0, 300e-6)
os.kill(int(sys.argv[1]), first)
until = time.perf_counter() + gap
while time.perf_counter() < until:
    pass
try:
    os.kill(int(sys.argv[1]), second)
except ProcessLookupError:
    pass  # the first had ended the run already
print(128 + first, 128 + second, f"({signal.Signals(first).name}, {signal.Signals(second).name} {gap * 1e6:.0f} us later)")' "$(rings_pid)")
  finished "two signals $statuses"
  case " ${statuses%% (*} " in
    *" $(cat "$work/status" 2>/dev/null) "*) ;;
    *) fail "status $(cat "$work/status" 2>/dev/null) after two signals $statuses" ;;
  esac
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored after two signals $statuses"
  [ "$(tm display -p -t t '#{cursor_flag}')" = 1 ] || fail "cursor left hidden after two signals $statuses"
done

# With too few descriptors for the signals' pipe (ulimit -n 5), a stop and a resume would go unseen
# and leave the terminal cooked: the run is refused at the start, one line, status 1, the
# terminal as found. (Not under UndefinedBehaviorSanitizer, whose checks of an object's type
# need a pipe of their own.)
if ! ldd "$rings" | grep -q libubsan; then
  printf '#!/bin/sh\nulimit -n 5\nexec "%s" "$@"\n' "$rings" >"$work/few_descriptors"
  chmod +x "$work/few_descriptors"
  all_descriptors=$rings
  rings=$work/few_descriptors
  launch
  rings=$all_descriptors
  expect_status 1 "too few descriptors"
  screen_has "rings: cannot watch for signals: Too many open files" ||
    fail "too few descriptors: not told ($(screen | head -3))"
fi

# SIGXFSZ does not end the run (a file over the size limit is a failed write instead).
start
tm send-keys -t t 5 Enter
wait_until 'grep -q "^figure" "$work/trace"' || fail "no figure drawn (SIGXFSZ)"
kill -XFSZ "$(rings_pid)"
tm send-keys -t t q
expect_status 0 "SIGXFSZ, then a key"

# Keys typed before the program takes the terminal are its first keys, in order; keys typed
# while it is stopped and not read before an ending stay for the shell.
typed_ahead="12"
start
typed_ahead=""
wait_until 'screen_has "circles? 12"' || fail "keys typed ahead are lost"
stop_rings STOP
tm send-keys -t t -l "echo left"
wait_until '[ "$(terminal_input)" = 9 ]' || fail "keys typed while stopped not in the terminal's input"
kill -TERM "$(rings_pid)"
kill -CONT "$(rings_pid)"
expect_status 143 "SIGTERM after keys typed while stopped"
[ "$(cat "$work/leftover")" = "echo left" ] || fail "keys not read by rings are lost for the shell"

# The kitty keyboard protocol (a reply to its query typed ahead makes the terminal seem to have
# it): each push has its pop, whatever stops and resumes came between, on every ending.
pushes_and_pops() {
  printf '%s %s' "$(grep -ao "$(printf '\033')\[>1u" "$work/raw" | wc -l)" \
    "$(grep -ao "$(printf '\033')\[<u" "$work/raw" | wc -l)"
}
for ending in key TERM; do
  typed_ahead="$(printf '\033[?0u')"
  start
  typed_ahead=""
  stop_rings TSTP
  kill -CONT "$(rings_pid)"
  kill -CONT "$(rings_pid)"
  tm send-keys -t t 7
  wait_until 'screen_has "circles? 7"' || fail "no redraw after SIGCONT (kitty keyboard)"
  if [ $ending = key ]; then
    tm send-keys -t t C-c
    answer_key_prompt "kitty keyboard"
    expect_status 0 "kitty keyboard, stops and resumes, then a key"
  else
    kill -TERM "$(rings_pid)"
    expect_status 143 "kitty keyboard, stops and resumes, then SIGTERM"
  fi
  counts=$(pushes_and_pops)
  pushes=${counts% *} pops=${counts#* }
  if ! { [ "$pushes" -ge 2 ] && [ "$pushes" = "$pops" ]; }; then
    fail "kitty keyboard: $pushes pushes, $pops pops ($ending)"
  fi
done

# A stop and continue: the terminal is given back, then taken again and redrawn.
start
stop_rings TSTP
kill -CONT "$(rings_pid)"
tm send-keys -t t 7
wait_until 'screen_has "circles? 7"' || fail "no redraw after SIGCONT"
tm send-keys -t t C-c
answer_key_prompt "after SIGTSTP/SIGCONT"
expect_status 0 "after SIGTSTP/SIGCONT"

# No raw control byte from a hostile entry or a hostile NO87 value: after the escape sequences
# are taken out of the raw output, only BEL and CAN (the restore's cancel) may remain.
no_raw_controls() {
  perl -0777 -ne '
    s/\e\[[0-9;?<>=: ]*[\x40-\x7e]//g; s/\e[P_\]].*?\e\\//gs; s/\e\\//g; s/\e[=>78]//g;
    exit(/[\x00-\x06\x08-\x17\x19-\x1f\x7f]/ ? 1 : 0)' "$work/raw"
}
start
tm send-keys -t t C-a C-b Escape C-n C-o C-[ '[2J' C-z C-x
wait_until 'grep -q "^key char=18" "$work/trace"' || fail "hostile keys not read"
tm send-keys -t t C-c
answer_key_prompt "hostile entry"
expect_status 0 "hostile entry"
no_raw_controls || fail "raw control byte in the output of a hostile entry"
environment="export NO87=\"\$(printf '\\033[2J\\033]0;x\\007\\001\\r')\""
start
tm send-keys -t t C-c
answer_key_prompt "hostile NO87"
expect_status 0 "hostile NO87"
no_raw_controls || fail "raw control byte in the output with a hostile NO87"

# Runs on the local clock, replayed headless: the same trace and the same picture, pixel for
# pixel. One with a refused answer, an answer typed with editing keys and a key while a figure is
# drawn at the watched pace; one that Ctrl+Break (SIGINT) ends in the answer, with its key prompt.
replayed_headless() {
  cp "$work/trace" "$work/live.trace"
  "$rings" --replay "$work/live.trace" --screen none --trace "$work/replay.trace" \
    --screenshot "$work/replay.png" </dev/null >/dev/null 2>"$work/replay.err" ||
    fail "$1: the replay's status $?: $(cat "$work/replay.err")"
  cmp -s "$work/live.trace" "$work/replay.trace" || fail "$1: the replay's trace differs"
  cmp -s "$work/live.png" "$work/replay.png" || fail "$1: the replay's picture differs"
}
start --screenshot "$work/live.png"
tm send-keys -t t 1x Enter
wait_until 'screen_has "Redo from start"' || fail "live run: no refusal"
tm send-keys -t t 23 Home DC End 0
wait_until 'screen_has "circles? 30"' || fail "live run: the edited answer is not 30"
tm send-keys -t t Enter
wait_until 'grep -q "^figure n=2 " "$work/trace"' || fail "live run: no second figure"
tm send-keys -t t q
expect_status 0 "live run"
replayed_headless "live run"
# The same trace replayed on the terminal: at the watched pace, following the clock.
cp "$work/live.trace" "$work/first.trace"
launch --replay "$work/first.trace"
expect_status 0 "replay on the terminal"
cmp -s "$work/first.trace" "$work/trace" || fail "replay on the terminal: its trace differs"

start --screenshot "$work/live.png"
tm send-keys -t t 12
wait_until 'screen_has "circles? 12"' || fail "break run: 12 not shown"
kill -INT "$(rings_pid)"
answer_key_prompt "break run"
expect_status 0 "break run"
replayed_headless "break run"

# A trace of the local clock across midnight, replayed on the terminal following its readings:
# a second of them, not a day.
"$rings" --screen none --clock 23:59:59.50+20 --keys '9{Enter}{wait 6}x' --trace "$work/night.trace" \
  >/dev/null 2>&1
sed -i '1s/clock=scripted/clock=local/' "$work/night.trace"
t0=$(now_ms)
launch --replay "$work/night.trace"
expect_status 0 "a replay across midnight"
[ $(($(now_ms) - t0)) -ge 250 ] || fail "a replay across midnight: over in $(($(now_ms) - t0)) ms, its clock not followed"
cmp -s "$work/night.trace" "$work/trace" || fail "a replay across midnight: its trace differs"

finish "all terminal end-to-end checks passed"
