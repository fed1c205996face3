#!/usr/bin/env bash
# The screenshot on its own and beside a recording: the same picture byte for byte, taken too
# when the run stops early; a picture that cannot be written at the end (a full device) is one
# note on standard error and status 1 (a run that failed keeps its own status), with the
# recording still complete; a name that cannot even be opened is refused before the run, with
# nothing run and nothing recorded.
# Usage: screenshot_e2e.sh RINGS_BINARY.
set -u
rings=$1
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mknod full.png c 1 7 || give_up "cannot make a copy of /dev/full's node"
gif_complete() { [[ "$(head -c 6 "$1")" == GIF89a && "$(tail -c 1 "$1" | od -An -tx1)" == " 3b" ]]; }

# NAME|OPTIONS|STATUS|STANDARD ERROR: runs the first figure at noon with OPTIONS.
cases=(
  "alone|--screenshot alone.png|0|"
  "recorded|--screenshot recorded.png --record recorded.gif|0|"
  "unwritable|--screenshot full.png|1|rings: cannot write full.png: No space left on device"
  "unwritable, recorded|--screenshot full.png --record b.gif|1|rings: cannot write full.png: No space left on device"
  "unopenable|--screenshot missing/a.png|1|rings: cannot write missing/a.png: No such file or directory"
  "unopenable, recorded|--screenshot missing/b.png --record c.gif|1|rings: cannot write missing/b.png: No such file or directory"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name options status error <<<"$c"
  # shellcheck disable=SC2086
  printf '3\r' | "$rings" --screen none --clock 12:00:00.00 $options > out 2> err
  got=$?
  [[ $got == "$status" ]] || fail "$name: status $got"
  [[ "$(cat err)" == "$error" ]] || fail "$name: standard error: $(cat err)"
  [[ $name != unopenable* || ! -s out ]] || fail "$name: the run was not refused before it started"
done
cmp -s alone.png recorded.png || fail "the recorded run's picture differs"
gif_complete recorded.gif || fail "recorded: the recording is not complete"
gif_complete b.gif || fail "unwritable, recorded: the recording is not complete"
[[ ! -e c.gif ]] || fail "unopenable, recorded: a recording made"

# A run stopped at a key wait, before the display is put back: its picture is taken after it,
# and a note about the picture leaves the stop's status as it is.
"$rings" --screen none --clock 12:00:00.00 --keys '3' --screenshot stopped.png > out 2> err
got=$?
[[ $got == 3 && -s stopped.png ]] || fail "stopped: status $got, picture $(ls)"
"$rings" --screen none --clock 12:00:00.00 --keys '3' --screenshot full.png > out 2> err
got=$?
[[ $got == 3 && "$(tail -n 1 err)" == "rings: cannot write full.png: No space left on device" ]] ||
  fail "stopped, unwritable: status $got, standard error: $(cat err)"
finish "the screenshot holds alone, recorded, stopped, unwritable and unopenable"
