#!/bin/sh
# Fails when a source file or script of the project has no line in CODE-MAP.md, when the map names
# a file that does not exist, or when the line of tools/fuzz.sh leaves out a fuzz target (each
# NAME_fuzz.cpp of the tree is one, and the line names it as `NAME`): a file having its line is
# not enough where the line lists things of the tree.
# Usage: check_code_map.sh [REPO_ROOT]; prints one line a finding and exits 1 if there is any.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
# The files come from git: without it, or outside a work tree, there is nothing to check against.
tracked=$(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.mjs' '*.js' 'tools/*' '.ci/run') || {
  echo "check_code_map: git ls-files failed: needs git and the project's work tree" >&2
  exit 2
}
[ -f CODE-MAP.md ] || {
  echo "CODE-MAP.md:1: not found"
  exit 1
}
status=0
printf '%s\n' "$tracked" | grep -v -e '/README.md$' -e 'CMakeLists.txt$' | sort -u |
  awk 'FILENAME == "CODE-MAP.md" {
         if (match($0, /^- `[^`]*`/)) named[substr($0, 4, RLENGTH - 4)] = 1
         next
       }
       !($0 in named) { print $0 ":1: has no line in CODE-MAP.md"; bad = 1 }
       END { exit bad }' CODE-MAP.md - || status=1
while read -r line f; do
  [ -z "$f" ] || [ -e "$f" ] || { echo "CODE-MAP.md:$line: names $f, which does not exist"; status=1; }
done <<EOF
$(awk 'match($0, /^- `[^`]*`/) { print NR, substr($0, 4, RLENGTH - 4) }' CODE-MAP.md)
EOF
# Without a line for tools/fuzz.sh there is nothing more to check: the first loop reported it.
if fuzz_line=$(grep -n "^- \`tools/fuzz.sh\`" CODE-MAP.md); then
  for target in $(git ls-files '*_fuzz.cpp' | sed 's|.*/||; s|_fuzz\.cpp$||'); do
    case "$fuzz_line" in
      *"\`$target\`"*) ;;
      *)
        echo "CODE-MAP.md:${fuzz_line%%:*}: the line of tools/fuzz.sh leaves out the fuzz target $target"
        status=1
        ;;
    esac
  done
fi
exit $status
