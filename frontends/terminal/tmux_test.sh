#!/bin/sh
# End-to-end tests of the terminal screen inside tmux (private server, no config, 80 x 25): the
# prompt and cursor, typing, a refusal, the break, a full run to character art, the terminal
# modes after every ending (signals too), and no raw control byte from a hostile entry or NO87.
# Waits by polling the pane or the trace with a timeout. Exit 77 (skipped) when tmux is missing.
set -u
rings=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
work=$(mktemp -d)
socket="rings_test_$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls until `$1` (a shell test) is true, for at most 10 seconds.
wait_until() {
  i=0
  while ! eval "$1"; do
    i=$((i + 1))
    [ $i -gt 200 ] && return 1
    sleep 0.05
  done
}
screen() { tm capture-pane -p -t t; }
screen_has() { screen | grep -qF -- "$1"; }

environment=""
# Starts rings with `$@` in a fresh pane, recording stty before and after, the exit status and
# the raw output bytes.
start() {
  rm -f "$work"/before "$work"/after "$work"/status "$work"/trace "$work"/raw
  tm kill-session -t t 2>/dev/null
  cat >"$work/run.sh" <<SCRIPT
ulimit -c 0
$environment
stty -g >"$work/before"
"$rings" --screen terminal --trace "$work/trace" $*
echo \$? >"$work/status"
stty -g >"$work/after"
exec sleep 600
SCRIPT
  tm new-session -d -s t -x 80 -y 25 "sh $work/run.sh"
  tm pipe-pane -O -t t "cat >>$work/raw"
  wait_until 'screen_has "How big do you want the circles?"' || fail "no prompt ($*)"
}
finished() { wait_until '[ -s "$work/after" ]' || fail "rings did not end"; }
expect_status() {
  finished
  [ "$(cat "$work/status" 2>/dev/null)" = "$1" ] || fail "status $(cat "$work/status" 2>/dev/null), expected $1 ($2)"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored ($2)"
}
rings_pid() { pgrep -n -f "^$rings --screen terminal" ; }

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
wait_until 'screen_has "Hit any key to return to system"' || fail "no key prompt"
tm send-keys -t t q
expect_status 0 "break"
screen_has "*Break*" || fail "the report is not readable after the end"

# SIGINT from outside is Ctrl+Break: a break in the entry.
start
kill -INT "$(rings_pid)"
wait_until 'screen_has "*Break*"' || fail "SIGINT is not a break"
tm send-keys -t t q
expect_status 0 "SIGINT"

# A full run: figures as character art, a key ends it, the screen is cleared, status 0.
start --speed max
tm send-keys -t t 20 Enter
wait_until 'grep -q "^figure n=3 " "$work/trace"' || fail "no figures drawn"
wait_until 'screen | grep -q "[▀▄▌▐▖▗▘▝]"' || fail "no character art"
tm send-keys -t t q
expect_status 0 "normal end"
[ -z "$(screen | tr -d ' \n')" ] || fail "screen not cleared at the end"

# Endings by signal: the terminal back as found, the signal's usual status.
for sig in TERM:143 HUP:129 QUIT:131; do
  start
  tm send-keys -t t 5 Enter
  wait_until 'grep -q "^figure" "$work/trace"'
  kill -"${sig%%:*}" "$(rings_pid)"
  expect_status "${sig##*:}" "SIG${sig%%:*}"
done

# A stop and continue: the terminal is given back, then taken again and redrawn.
start
kill -TSTP "$(rings_pid)"
kill -CONT "$(rings_pid)"
tm send-keys -t t 7
wait_until 'screen_has "circles? 7"' || fail "no redraw after SIGCONT"
tm send-keys -t t C-c
wait_until 'screen_has "Hit any key"' && tm send-keys -t t q
expect_status 0 "after SIGTSTP/SIGCONT"

# No raw control byte from a hostile entry or a hostile NO87 value: after the escape sequences
# are taken out of the raw output, only BEL and CAN (the restore's cancel) may remain.
no_raw_controls() {
  # shellcheck disable=SC2016
  perl -0777 -ne '
    s/\e\[[0-9;?<>=: ]*[\x40-\x7e]//g; s/\e[P_\]].*?\e\\//gs; s/\e\\//g; s/\e[=>78]//g;
    exit(/[\x00-\x06\x08-\x17\x19-\x1f\x7f]/ ? 1 : 0)' "$work/raw"
}
start
tm send-keys -t t C-a C-b Escape C-n C-o C-[ '[2J' C-z C-x
wait_until 'grep -q "^key char=18" "$work/trace"' || fail "hostile keys not read"
tm send-keys -t t C-c
wait_until 'screen_has "Hit any key"' && tm send-keys -t t q
expect_status 0 "hostile entry"
no_raw_controls || fail "raw control byte in the output of a hostile entry"
environment="export NO87=\"\$(printf '\\033[2J\\033]0;x\\007\\001\\r')\""
start
tm send-keys -t t C-c
wait_until 'screen_has "Hit any key"' && tm send-keys -t t q
expect_status 0 "hostile NO87"
no_raw_controls || fail "raw control byte in the output with a hostile NO87"

[ $failures -eq 0 ] && echo "all terminal end-to-end checks passed"
exit $((failures > 0))
