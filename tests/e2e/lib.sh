# The end-to-end scripts' shared helpers: a skip for a missing tool, failures that are counted,
# checks by name, waits on a condition, a private X server, and a process's CPU time. Sourced by
# sh and bash scripts alike, so plain POSIX sh. The conditions handed to wait_until are evaluated
# there, hence single quotes and variables that look unused:
# shellcheck shell=sh disable=SC2016,SC2034

# Ends the script as skipped (status 77) when one of the tools `$@` is not installed.
needs() {
  for tool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
  done
}

failures=0
# Reports a failed check; the script goes on, and `finish` gives its status.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Runs the condition `$2...`; when it fails, reports the check by its name `$1`.
check() {
  check_name=$1
  shift
  "$@" || fail "$check_name"
}
is() { [ "$1" = "$2" ]; }
# Reports a failed check that the rest of the script depends on, and ends it.
give_up() {
  fail "$@"
  exit 1
}
# Ends the script: status 1 after any failure, else 0 with the line `$1`.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
  exit 0
}

# Polls until the shell condition `$1` holds, evaluated in the caller's variables, for at most
# `$2` seconds (30: a machine under full load is slow, and a condition that holds ends the wait
# at once). The limit is on the clock, not a count of tries, as each try takes longer under load.
wait_until() {
  wait_deadline=$(($(date +%s) + ${2:-30}))
  while ! eval "$1"; do
    [ "$(date +%s)" -lt "$wait_deadline" ] || return 1
    sleep 0.01
  done
}

# Lets pass the time a headless run of ANSWER at SPEED pixels a second takes to draw FIGURES
# figures (at noon, the clock standing still), then returns: for the tests whose subject is time
# passing (a wait not owed to the drawing, a hold), measured by the program's own pace instead of
# a sleep. The run ends itself after its figures.
# Usage: pace_time RINGS SPEED ANSWER FIGURES
pace_time() {
  "$1" --screen none --clock 12:00:00.00 --speed "$2" --keys "$3{Enter}{wait $4}x" \
    </dev/null >/dev/null 2>&1
}

# Starts a private Xvfb on the first free display, its pid in XVFB, its scratch files in the
# folder `$1`, and points DISPLAY at it, with SDL's sound off. The server never resets: by default
# it does whenever its last client leaves, which puts the pointer back in the middle of the
# screen and may refuse a client that comes meanwhile (a loaded machine leaves such gaps between
# a test's clients). Nor does it repeat a held key: xdotool's press and release of one key can be
# more than the repeat delay (660 ms) apart on a loaded machine, and a repeated Return arriving
# while a figure is drawn hurries it. stop_xvfb ends it and waits until it is gone.
start_xvfb() {
  # The display's number from the last server must not be read as this one's: the redirection
  # below is made in the background job, possibly after the wait has begun.
  rm -f "$1/displayfd"
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset -r 3>"$1/displayfd" \
    >"$1/xvfb.log" 2>&1 &
  XVFB=$!
  xvfb_folder=$1
  wait_until 'grep -qx "[0-9][0-9]*" "$xvfb_folder/displayfd" 2>/dev/null' || give_up "Xvfb did not start: $(cat "$1/xvfb.log")"
  DISPLAY=":$(head -1 "$1/displayfd")"
  export DISPLAY SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY
}
stop_xvfb() {
  if [ -n "${XVFB:-}" ]; then
    kill "$XVFB" 2>/dev/null || true
    wait_for_exit "$XVFB" 30 "Xvfb" 2>/dev/null || true
  fi
  XVFB=""
}

# Waits at most `$2` seconds (30) for the background job `$1` of this shell to end, then gives its
# exit status. When it has not ended by then: a failure that names it (`$3`, or its pid), status
# 124, and the job killed, so that the script goes on.
wait_for_exit() {
  exit_pid=$1
  wait_until 'process_ended "$exit_pid"' "${2:-30}" || {
    fail "${3:-process $exit_pid} still running after ${2:-30} s"
    kill -KILL "$exit_pid" 2>/dev/null
    return 124
  }
  wait "$exit_pid"
}
# The CPU time (user and system, in clock ticks) that the process `$1` has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# `$1` clock ticks over `$2` seconds as per cent of one core, to a tenth.
core_share() {
  tenths=$(($1 * 1000 / $(getconf CLK_TCK) / $2))
  echo "$((tenths / 10)).$((tenths % 10)) %"
}

# Whether the process `$1` has ended: gone, or a zombie not yet waited for.
process_ended() {
  [ ! -e "/proc/$1" ] ||
    [ "$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null)" = Z ]
}
