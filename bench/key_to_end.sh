#!/bin/sh
# How long a key pressed while a figure is drawn at the default pace takes to end the run: from
# the key sent to the process gone (the terminal restored, the window closed), in the window
# under a private Xvfb and in the terminal (character art) inside a private tmux, for a few
# answers, in the terminal in panes of several sizes, each run RINGS_REPEATS times (5: the median
# and the longest); and SIGTERM sent to the window waiting at the key prompt after a break.
# Usage: bench/key_to_end.sh RINGS_BINARY [ANSWER...] (default answers: 20 300 32767);
# RINGS_PANES the tmux panes (default "80x25 240x67 320x120 1000x300").
# Needs Xvfb, xdotool and tmux (tools/install-deps.sh); a screen whose tools are missing is left out.
set -eu
RINGS=$(readlink -f "$1")
shift
[ $# -gt 0 ] || set -- 20 300 32767
REPEATS=${RINGS_REPEATS:-5}
OUT=$(mktemp -d)
XVFB=""
cleanup() {
  stop_xvfb
  tmux -L "rings_bench_$$" kill-server 2>/dev/null
  rm -rf "$OUT"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../tests/e2e/lib.sh"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
answer_taken() { grep -q '^key char=0D' "$OUT/trace" 2>/dev/null; }
window_up() { grep -q '^window waits' "$OUT/trace" 2>/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }
pid_written() { [ -s "$OUT/pid" ]; }
# The median and the largest of the numbers `$@`, and all of them in the order measured.
summary() {
  sorted=$(printf '%s\n' "$@" | sort -n)
  echo "median $(echo "$sorted" | sed -n "$((($# + 1) / 2))p"), at most $(echo "$sorted" | tail -1) ($*)"
}

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  start_xvfb "$OUT"
  for answer in "$@"; do
    : >"$OUT/trace"
    "$RINGS" --screen window --trace "$OUT/trace" </dev/null >/dev/null 2>&1 &
    app=$!
    wait_until window_up
    wid=$(xdotool search --name '^rings$' | head -1)
    xdotool windowfocus --sync "$wid"
    xdotool type "$answer"
    xdotool key Return
    wait_until answer_taken
    sleep 1.5
    t0=$(now_ms)
    xdotool key x
    wait "$app"
    echo "window   answer $answer: $(($(now_ms) - t0)) ms from the key to the window closed"
  done
  at_key_prompt() { [ "$(grep -c '^window waits' "$OUT/trace" 2>/dev/null)" -ge 2 ]; }
  : >"$OUT/trace"
  "$RINGS" --screen window --trace "$OUT/trace" </dev/null >/dev/null 2>&1 &
  app=$!
  wait_until window_up
  xdotool windowfocus --sync "$(xdotool search --name '^rings$' | head -1)"
  xdotool key ctrl+c
  wait_until at_key_prompt
  sleep 1.5
  t0=$(now_ms)
  kill -TERM "$app"
  wait "$app" || true
  echo "window   key prompt: $(($(now_ms) - t0)) ms from SIGTERM to the window closed"
fi

if command -v tmux >/dev/null; then
  tm() { tmux -L "rings_bench_$$" -f /dev/null "$@"; }
  prompt_shown() { tm capture-pane -p -t t | grep -q 'How big'; }
  ended() { [ -s "$OUT/end" ]; }
  tm new-session -d -s keep "sleep 3600"
  for pane in ${RINGS_PANES:-80x25 240x67 320x120 1000x300}; do
    for answer in "$@"; do
      times=""
      run=0
      while [ "$run" -lt "$REPEATS" ]; do
        run=$((run + 1))
        rm -f "$OUT/pid" "$OUT/end"
        : >"$OUT/trace"
        # The pane's shell notes the time as soon as rings has ended.
        tm new-session -d -s t -x "${pane%x*}" -y "${pane#*x}" \
          "sh -c 'echo \$\$ >$OUT/pid; exec $RINGS --screen terminal --graphics blocks --trace $OUT/trace'; date +%s%N >$OUT/end; sleep 600"
        wait_until pid_written
        wait_until prompt_shown
        tm send-keys -t t "$answer" Enter
        wait_until answer_taken
        sleep 1.5
        t0=$(date +%s%N)
        tm send-keys -t t C-c
        wait_until ended
        times="$times $((($(cat "$OUT/end") - t0) / 1000000))"
        tm kill-session -t t
      done
      # shellcheck disable=SC2086 # the times are words
      echo "terminal $pane answer $answer: $(summary $times) ms from Ctrl+C to the terminal restored"
    done
  done
fi
