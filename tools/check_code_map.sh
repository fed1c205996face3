#!/bin/sh
# Fails when a source file or script of the project has no line in CODE-MAP.md, or the map names a
# file that does not exist.
set -eu
cd "$(dirname "$0")/.."
status=0
files=$(git ls-files '*.cpp' '*.h' '*.sh' 'tools/*' '.ci/run' | grep -v -e '/README.md$' -e 'CMakeLists.txt$' | sort -u)
for f in $files; do
  grep -q "^- \`$f\`" CODE-MAP.md || { echo "CODE-MAP.md has no line for $f"; status=1; }
done
for f in $(sed -n 's/^- `\([^`]*\)`.*/\1/p' CODE-MAP.md); do
  [ -e "$f" ] || { echo "CODE-MAP.md names $f, which does not exist"; status=1; }
done
exit $status
