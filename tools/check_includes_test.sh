#!/usr/bin/env bash
# The include check on a copy of the tree: clean, it passes; with one planted file whose include
# breaks the dependency rule, it fails and names that file's line; with one whose include keeps
# the rule, it still passes.
# Usage: check_includes_test.sh REPO_ROOT
set -u
root=$(cd "${1:?usage: check_includes_test.sh REPO_ROOT}" && pwd)
check=$root/tools/check_includes.sh
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$root" && find . \( -name 'build*' -o -name .git \) -prune -o \
  \( -name '*.h' -o -name '*.cpp' \) -type f -exec cp --parents -t "$copy" {} +) || exit 2
status=0

fail() {
  echo "FAIL: $*"
  status=1
}

if ! out=$(bash "$check" "$copy"); then
  fail "the clean copy fails the check: $out"
fi

# planted file | its include | 1 if the check must refuse it
cases='
frontends/terminal/planted.cpp|"runtime/runtime.h"|1
frontends/window/planted.cpp|"graphics/line.h"|1
frontends/planted_test.cpp|"program/program.h"|1
frontends/keyboard/planted.h|"frontends/terminal/tty.h"|1
frontends/picture/planted.cpp|"frontends/run/pace.h"|1
runtime/planted.cpp|"console/text_screen.h"|1
runtime/planted.h|"graphics/line.h"|1
console/planted.cpp|"graphics/line.h"|1
graphics/planted.cpp|"console/text_screen.h"|1
graphics/planted.cpp|"program/program.h"|1
platform/planted.cpp|"runtime/runtime.h"|1
platform/planted.h|"numeric/random.h"|1
numeric/planted.cpp|"platform/machine.h"|1
program/planted.cpp|"frontends/run/pace.h"|1
runtime/planted.cpp|"test_support/fake_machine.h"|1
console/planted.cpp|<graphics/line.h>|1
graphics/planted.cpp|"../console/text_screen.h"|1
runtime/planted.cpp|<SDL2/SDL.h>|1
web/planted.cpp|"platform/machine.h"|1
graphics/planted.cpp|"widgets/button.h"|1
runtime/planted_test.cpp|"test_support/fake_machine.h"|0
graphics/planted_test_util.h|"test_support/fake_machine.h"|0
program/planted.cpp|"graphics/line.h"|0
frontends/terminal/planted.cpp|"frontends/run/pace.h"|0
app/planted.cpp|"frontends/window/window_host.h"|0
graphics/planted.cpp|<vector>|0
'
while IFS='|' read -r file include refused; do
  [[ -z "$file" ]] && continue
  mkdir -p "$copy/$(dirname "$file")"
  printf '// planted\n#include %s\n' "$include" >"$copy/$file"
  out=$(bash "$check" "$copy")
  result=$?
  if [[ $refused == 1 ]]; then
    if ! { ((result == 1)) && grep -q "^$file:2:" <<<"$out"; }; then
      fail "$file including $include: not refused by its line (exit $result): $out"
    fi
  else
    ((result == 0)) || fail "$file including $include is refused: $out"
  fi
  rm -f "$copy/$file"
done <<<"$cases"
exit "$status"
