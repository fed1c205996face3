#!/bin/sh
# Builds one libFuzzer target with clang in build-fuzz/ and runs it for the given number of
# seconds (default 30) on a scratch copy of its seed corpus, fuzz/corpus/TARGET.
# Exits non-zero when the fuzzer finds a crash or a broken result; the input is kept in build-fuzz/.
# Usage: tools/fuzz.sh number_scan|key_decoder|probe|key_script [seconds]
set -eu

target="$1"
seconds="${2:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
compiler="$(command -v clang++ || command -v clang++-14)"

case "$target" in
  # Entries are at most 255 bytes; a little more covers the scanner's handling of any span.
  number_scan) folder=console max_len=300 ;;
  # The longest key sequences and terminal replies are some tens of bytes; a few in a row suffice.
  key_decoder) folder=frontends/terminal max_len=256 ;;
  # The probe's replies come in one read of at most 512 bytes, after 9 bytes of split and pane size.
  probe) folder=frontends/terminal max_len=521 ;;
  # Scripts on a command line are short; a few hundred bytes hold every construct several times.
  key_script) folder=frontends/common max_len=512 ;;
  *) echo "fuzz.sh: unknown target \"$target\" (number_scan, key_decoder, probe or key_script)" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRINGS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target "${target}_fuzz" -j8

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/corpus/"$target"/* "$corpus"/

"$build/$folder/${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
