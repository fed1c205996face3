#!/bin/sh
# The lints, in one run over the files git tracks: clang-format with the tree's .clang-format over
# the C++ sources (a file that differs from its formatting is a finding, at its first differing
# line), shellcheck -x over the shell scripts (*.sh, and files without an extension whose first
# line runs sh, bash or dash), the include table (check_includes.sh) and the code map
# (check_code_map.sh). The four run side by side. No build tree is needed: the generated sources
# live in the build trees only, so every tracked C++ file is ours to format.
# Prints one line a finding, FILE:LINE: what, and exits 1 if there is any; exits 2 when a tool is
# missing or ROOT is not a git work tree.
# Usage: tools/lint.sh [ROOT] (default: the tree this script is in)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
for tool in git clang-format shellcheck bash; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "lint: $tool is not installed (tools/install-deps.sh installs it)" >&2
    exit 2
  }
done
cd "$root"
tracked=$(git ls-files) || {
  echo "lint: $root is not a git work tree" >&2
  exit 2
}
jobs=$(nproc)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The tracked files that are there (one deleted but not yet committed is no finding).
existing() {
  while read -r f; do
    if [ -f "$f" ]; then printf '%s\n' "$f"; fi
  done
}

# Splits the lines of standard input among the jobs, and runs "$@" on each share.
shares() {
  input=$(cat)
  [ -n "$input" ] || return 0
  per=$((($(printf '%s\n' "$input" | wc -l) + jobs - 1) / jobs))
  printf '%s\n' "$input" | xargs -r -n "$per" -P "$jobs" "$@"
}

# clang-format's dry run names the files that differ from their formatting, a share of the files
# in each process (one process a file would cost several times as much); then cmp names each
# one's first differing line (an "EOF on" answer means the line after the last one in common).
format_check() {
  # shellcheck disable=SC2016 # the variables are those of the script sh runs
  printf '%s\n' "$tracked" | grep -E '\.(cpp|h)$' | existing | shares sh -c '
    errors=$(mktemp) || exit 2
    clang-format -style=file --dry-run "$@" 2>"$errors" ||
      echo "lint: clang-format failed: $(grep -v "^ " "$errors" | head -n 1)"
    sed -n "s/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p" "$errors" | uniq
    rm -f "$errors"' lint-format | sort -u >"$out/unformatted"
  while read -r f; do
    case $f in
      "lint: "*)
        echo "$f"
        continue
        ;;
    esac
    answer=$(clang-format -style=file "$f" | cmp -- "$f" - 2>&1) || true
    line=$(printf '%s\n' "$answer" | sed -n 's/.*, line \([0-9]*\)$/\1/p')
    case $answer in *"EOF on"*) line=$((${line:-0} + 1)) ;; esac
    echo "$f:${line:-1}: not formatted as .clang-format says (clang-format -i $f)"
  done <"$out/unformatted"
}

shell_check() {
  {
    printf '%s\n' "$tracked" | grep '\.sh$' | existing
    # shellcheck disable=SC2016 # an awk program, run by xargs
    printf '%s\n' "$tracked" | grep -v '\.[^/]*$' | existing | tr '\n' '\0' |
      xargs -0 -r awk 'FNR == 1 {
        if ($0 ~ /^#![ \t]*\/[^ \t]*\/(env[ \t]+)?(ba|da)?sh([ \t]|$)/) print FILENAME
        nextfile
      }'
  } | shares shellcheck -x -f gcc | sort -t: -k1,1 -k2,2n -k3,3n
}

# Runs one check into $out/NAME, its status into $out/NAME.status.
run() {
  result=0
  case $1 in
    format) format_check ;;
    shell) shell_check ;;
    includes) bash "$here/check_includes.sh" "$root" ;;
    code_map) sh "$here/check_code_map.sh" "$root" ;;
  esac >"$out/$1" 2>&1 || result=$?
  echo "$result" >"$out/$1.status"
}
checks="format shell includes code_map"
for check in $checks; do
  run "$check" &
done
wait

status=0
for check in $checks; do
  cat "$out/$check"
  result=$(cat "$out/$check.status")
  # A check that prints is a finding even when its status says otherwise; the checks say 1 for
  # findings, anything else is a tool that failed.
  if [ -s "$out/$check" ] || [ "$result" = 1 ]; then
    [ "$status" = 2 ] || status=1
  fi
  case $result in 0 | 1) ;; *) status=2 ;; esac
done
exit $status
