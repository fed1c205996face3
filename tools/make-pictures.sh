#!/bin/sh
# Makes the README's pictures with the program itself, headless, from a fixed clock and key script.
# Usage: tools/make-pictures.sh [path to rings] (default: build/app/rings)
set -eu
cd "$(dirname "$0")/.."
rings=${1:-build/app/rings}
"$rings" --screen none --clock 12:00:00.00+37 --keys '40{Enter}{wait 14}x' \
  --screenshot docs/figures.png >/dev/null
"$rings" --screen none --keys '12abc{Enter}1E39{Enter}' --screenshot docs/prompt.png \
  >/dev/null 2>&1 || true
