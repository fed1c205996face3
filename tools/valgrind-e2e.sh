#!/bin/sh
# Runs the headless end-to-end tests (rings_e2e.sh, screenshot_e2e.sh, replay_e2e.sh) with every rings process under Valgrind's memcheck: any
# memory error or definite leak fails the process (status 99) and leaves a non-empty log.
# Usage: tools/valgrind-e2e.sh [BUILD_DIR (default build)]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
rings=$(realpath "${1:-build}/app/rings")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The log is opened by the shell on descriptor 9, so that a test's closed standard output stays
# closed for rings (a log file opened by Valgrind itself could take its place).
cat > "$work/rings" <<WRAPPER
#!/bin/sh
exec 9> "$work/memcheck.\$\$"
exec valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --log-fd=9 "$rings" "\$@"
WRAPPER
chmod +x "$work/rings"

# The longest script beside the two others, each in a folder of its own.
status=0
RINGS_UNCHECKED=$rings bash "$root/tests/e2e/rings_e2e.sh" "$work/rings" &
headless=$!
bash "$root/tests/e2e/screenshot_e2e.sh" "$work/rings" || status=1
bash "$root/tests/e2e/replay_e2e.sh" "$work/rings" || status=1
wait "$headless" || status=1
runs=0
for log in "$work"/memcheck.*; do
  [ -e "$log" ] || continue
  runs=$((runs + 1))
  if [ -s "$log" ]; then
    cat "$log" >&2
    status=1
  fi
done
[ $status = 0 ] && echo "valgrind-e2e: no memory errors in $runs runs"
exit $status
