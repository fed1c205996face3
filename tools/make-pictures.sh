#!/bin/sh
# Makes the README's pictures with the program itself, headless, from a fixed clock and key script.
# The text stage is shot with standard output on a terminal (through script(1)), so that the
# prompt goes to the screen as it would for a user.
# Usage: tools/make-pictures.sh [path to rings] (default: build/app/rings)
set -eu
cd "$(dirname "$0")/.."
rings=$(realpath "${1:-build/app/rings}")
"$rings" --screen none --clock 12:00:00.00+37 --keys '40{Enter}{wait 14}x' \
  --screenshot docs/figures.png >/dev/null
script -qec "$rings --screen none --keys '12abc{Enter}1E39{Enter}25' --screenshot docs/prompt.png" \
  /dev/null >/dev/null || true
"$rings" --screen none --speed 60000 --clock 12:00:00.00+37 --keys "25{Enter}{wait 8}x" \
  --record docs/run.gif >/dev/null
