#!/bin/sh
# Character art's CPU use in a tmux pane while figures of 20 rings are drawn at the default pace:
# the process's user and system time over SECONDS, from /proc, with the tmux server's beside it,
# in panes of each size given.
# Usage: bench/terminal_cpu.sh RINGS_BINARY [COLSxROWS...] (default panes: 80x25 240x67 320x120),
# RINGS_SECONDS the time measured (10). Needs tmux.
set -eu
RINGS=$(readlink -f "$1")
shift
[ $# -gt 0 ] || set -- 80x25 240x67 320x120
SECONDS_MEASURED=${RINGS_SECONDS:-10}
OUT=$(mktemp -d)
tm() { tmux -L "rings_cpu_bench_$$" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$OUT"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/../tests/e2e/lib.sh"
needs tmux
pid_written() { [ -s "$OUT/pid" ]; }
prompt_shown() { tm capture-pane -p -t t | grep -q 'How big'; }
drawing() { grep -q '^figure' "$OUT/trace"; }

tm new-session -d -s keep "sleep 3600"
server=$(tm display -p -t keep '#{pid}')
for pane in "$@"; do
  rm -f "$OUT/pid"
  : >"$OUT/trace"
  tm new-session -d -s t -x "${pane%x*}" -y "${pane#*x}" \
    "sh -c 'echo \$\$ >$OUT/pid; exec $RINGS --screen terminal --graphics blocks --trace $OUT/trace'"
  wait_until pid_written
  app=$(cat "$OUT/pid")
  wait_until prompt_shown
  tm send-keys -t t 20 Enter
  wait_until drawing
  r0=$(cpu_ticks "$app")
  s0=$(cpu_ticks "$server")
  sleep "$SECONDS_MEASURED"
  echo "pane $pane: rings $(core_share $(($(cpu_ticks "$app") - r0)) "$SECONDS_MEASURED")," \
    "tmux $(core_share $(($(cpu_ticks "$server") - s0)) "$SECONDS_MEASURED") of a core," \
    "$(grep -c '^figure' "$OUT/trace") figures"
  tm kill-session -t t
done
