#!/bin/sh
# tools/lint.sh on a copy of the tracked tree: clean, it passes and prints nothing; with one fault
# of each kind planted at once (a misformatted line in a source and in a header, a shellcheck
# finding in a .sh script and in a script without an extension, an include against the table, a
# map entry for no file, a fuzz target left off the map), it fails with one line for each fault,
# at the planted line, and nothing else.
# Usage: lint_test.sh REPO_ROOT
set -u
root=$(cd "${1:?usage: lint_test.sh REPO_ROOT}" && pwd)
lint=$root/tools/lint.sh
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
status=0

fail() {
  echo "FAIL: $*"
  status=1
}

# The copy is a work tree of its own, as lint.sh takes its files from git.
(cd "$root" && git ls-files | while read -r f; do
  if [ -f "$f" ]; then printf '%s\n' "$f"; fi
done | xargs -r cp --parents -t "$copy") || exit 2
(cd "$copy" && git init -q && git add -A) || exit 2

if ! clean=$(sh "$lint" "$copy" 2>&1) || [ -n "$clean" ]; then
  fail "the clean copy does not pass:
$clean"
fi

# file | the line the fault goes in at (end: after the last) | the fault | what its finding says
# shellcheck disable=SC2016 # the faults are text to plant, not to expand
cases='
numeric/random.cpp|end|int  planted_spacing = 1;|not formatted as .clang-format says
frontends/keyboard/ascii_case.h|end|int  planted_spacing = 1;|not formatted as .clang-format says
tools/run.sh|2|ls $1|SC2086
.ci/run|2|ls $1|SC2086
platform/keyboard.cpp|end|#include "runtime/runtime.h"|platform/ may not include runtime/
CODE-MAP.md|end|- `tools/planted.sh` - a file that is not there|names tools/planted.sh, which does not exist
'
expected=""
count=0
while IFS='|' read -r file at fault finding; do
  [ -n "$file" ] || continue
  lines=$(wc -l <"$copy/$file")
  [ "$at" = end ] && at=$((lines + 1))
  awk -v at="$at" -v fault="$fault" 'FNR == at { print fault } { print } END { if (NR < at) print fault }' \
    "$copy/$file" >"$copy/planted" && mv "$copy/planted" "$copy/$file"
  expected="$expected$file:$at:|$finding
"
  count=$((count + 1))
done <<EOF
$cases
EOF
# A fuzz target the map's line for tools/fuzz.sh no longer names.
map_line=$(grep -n "^- \`tools/fuzz.sh\`" "$copy/CODE-MAP.md" | cut -d: -f1)
sed -i "/^- \`tools\/fuzz.sh\`/s/\`probe\`/probe/" "$copy/CODE-MAP.md"
expected="${expected}CODE-MAP.md:$map_line:|leaves out the fuzz target probe
"
count=$((count + 1))

out=$(sh "$lint" "$copy" 2>&1)
result=$?
[ "$result" = 1 ] || fail "the planted copy: exit $result, not 1"
while IFS='|' read -r place finding; do
  [ -n "$place" ] || continue
  printf '%s\n' "$out" | grep -F -- "$place" | grep -qF -- "$finding" ||
    fail "no finding at $place that says \"$finding\""
done <<EOF
$expected
EOF
# Beyond what the clean copy said already, the planted faults' lines and no others.
printf '%s\n' "$clean" | grep . >"$copy/clean_findings"
found=$(printf '%s\n' "$out" | grep . | grep -cvxF -f "$copy/clean_findings")
[ "$found" = "$count" ] || fail "$found new lines for $count planted faults"
[ "$status" = 0 ] || printf 'lint.sh said:\n%s\n' "$out"
exit "$status"
