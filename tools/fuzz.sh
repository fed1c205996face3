#!/bin/sh
# Builds libFuzzer targets with clang in build-fuzz/ and runs them side by side for the given
# number of seconds (default 30) each, every one on a scratch copy of its seed corpus,
# fuzz/corpus/TARGET. Exits non-zero when a fuzzer finds a crash or a broken result; the input
# is kept in build-fuzz/ and the fuzzer's output shown.
# Usage: tools/fuzz.sh [SECONDS [TARGET...]]   (targets: number_scan key_decoder probe key_script
#                                              replay_file; all five by default)
set -eu

seconds="${1:-30}"
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- number_scan key_decoder probe key_script replay_file
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
compiler="$(command -v clang++ || command -v clang++-14)"

# Sets the folder of the target `$1` and the longest input worth trying.
where() {
  case "$1" in
    # Entries are at most 255 bytes; a little more covers the scanner's handling of any span.
    number_scan) folder=console max_len=300 ;;
    # The longest key sequences and terminal replies are some tens of bytes; a few in a row suffice.
    key_decoder) folder=frontends/terminal max_len=256 ;;
    # The probe's replies come in one read of at most 512 bytes, after 9 bytes of split and pane size.
    probe) folder=frontends/terminal max_len=521 ;;
    # Scripts on a command line are short; a few hundred bytes hold every construct several times.
    key_script) folder=frontends/keyboard max_len=512 ;;
    # A split byte, then a trace: a few lines of every kind, the first line with a long NO87 value.
    replay_file) folder=app max_len=2048 ;;
    *) echo "fuzz.sh: unknown target \"$1\" (number_scan, key_decoder, probe, key_script or" \
      "replay_file)" >&2
       return 2 ;;
  esac
}

targets=""
for target; do
  where "$target" || exit 2
  targets="$targets ${target}_fuzz"
done
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRINGS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
# shellcheck disable=SC2086 # one word a target
cmake --build "$build" -j "$(nproc)" --target $targets

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target; do
  where "$target"
  mkdir "$scratch/$target"
  cp "$root/fuzz/corpus/$target"/* "$scratch/$target"/
  "$build/$folder/${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$scratch/$target" >"$scratch/$target.log" 2>&1 &
  echo "$! $target" >>"$scratch/pids"
done
status=0
while read -r pid target; do
  if wait "$pid"; then
    echo "fuzz: $target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$target.log" |
      grep -o '[0-9]*$') runs in $seconds s, nothing found"
  else
    cat "$scratch/$target.log" >&2
    echo "fuzz: $target found a fault; the input is in $build/" >&2
    status=1
  fi
done <"$scratch/pids"
exit $status
