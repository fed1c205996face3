# shellcheck shell=sh
# Independent steps of a test run side by side, each with its output in a log of its own, told
# as each one ends: its name, its status, its wall and CPU time, and the whole log when it fails.
# Sourced by tools/test.sh (plain POSIX sh). A step is one shell command line; the steps that
# depend on one another go in one line, joined by &&.
#
#   steps_begin LOG_FOLDER SLOTS   at most SLOTS steps at once
#   step NAME COMMAND_LINE         runs it when a slot is free
#   steps_end                      waits for every step; non-zero when one failed

steps_begin() {
  steps_logs=$1
  steps_slots=$2
  steps_running=0
  steps_failed=""
  steps_started=$(date +%s)
  rm -rf "$steps_logs"
  mkdir -p "$steps_logs"
  # Each step writes one line here when it ends; the reader is woken by it, nothing polls.
  mkfifo "$steps_logs/ended"
  exec 8<>"$steps_logs/ended"
}

step() {
  [ "$steps_running" -lt "$steps_slots" ] || steps_reap
  steps_running=$((steps_running + 1))
  echo "step $1: started"
  (
    start=$(date +%s)
    status=0
    sh -c "$2" >"$steps_logs/$1.log" 2>&1 </dev/null || status=$?
    # The CPU time of the step's processes: the second line of `times`, user and system, as
    # MINUTESmSECONDSs each.
    # MINUTESmSECONDSs each. Written to a file: in a pipe, `times` would run in a child shell.
    times >"$steps_logs/$1.times"
    cpu=$(tail -1 "$steps_logs/$1.times" | tr 'ms' '  ' |
      awk '{ printf "%.0f", $1 * 60 + $2 + $3 * 60 + $4 }')
    echo "$1 $status $(($(date +%s) - start)) $cpu" >&8
  ) &
}

# Waits for one step to end and tells of it.
steps_reap() {
  read -r name status seconds cpu <&8
  steps_running=$((steps_running - 1))
  if [ "$status" = 0 ]; then
    echo "step $name: passed in $seconds s, CPU $cpu s"
  else
    echo "step $name: FAILED with status $status after $seconds s, CPU $cpu s; its log" \
      "($steps_logs/$name.log):"
    sed 's/^/  | /' "$steps_logs/$name.log"
    steps_failed="$steps_failed $name"
  fi
}

steps_end() {
  while [ "$steps_running" -gt 0 ]; do steps_reap; done
  wait
  exec 8>&-
  elapsed=$(($(date +%s) - steps_started))
  if [ -n "$steps_failed" ]; then
    echo "failed after $elapsed s:$steps_failed"
    return 1
  fi
  echo "all steps passed in $elapsed s"
}
