#!/bin/sh
# Fails when a source file or script of the project has no line in CODE-MAP.md, or the map names a
# file that does not exist.
set -eu
cd "$(dirname "$0")/.."
status=0
# The files come from git: without it, or outside a work tree, there is nothing to check against.
tracked=$(git ls-files '*.cpp' '*.h' '*.sh' 'tools/*' '.ci/run') || {
  echo "check_code_map: git ls-files failed: needs git and the project's work tree" >&2
  exit 2
}
files=$(printf '%s\n' "$tracked" | grep -v -e '/README.md$' -e 'CMakeLists.txt$' | sort -u)
for f in $files; do
  grep -q "^- \`$f\`" CODE-MAP.md || { echo "CODE-MAP.md has no line for $f"; status=1; }
done
for f in $(sed -n 's/^- `\([^`]*\)`.*/\1/p' CODE-MAP.md); do
  [ -e "$f" ] || { echo "CODE-MAP.md names $f, which does not exist"; status=1; }
done
exit $status
