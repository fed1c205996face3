#!/bin/sh
# The terminal screen against a fake terminal (fake_terminal.py on a pty): hostile probe replies
# and pane sizes end the run normally with the terminal given back and the picture following the
# drawing; kitty pictures at a whole
# scale, centred; 07h in the terminal's own colours with COLORTERM=truecolor; inside tmux with
# passthrough on, sixel only when tmux draws it. Exit 77 (skipped) when python3 is missing.
set -u
rings=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
. "$here/../../tests/e2e/lib.sh"
needs python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs rings on the fake terminal with the fake's options `$1` and rings's `$2`: answer 5, then a
# key ends the drawing. Leaves the fake's JSON in $work/result and the bytes in $work/out.
run() {
  # shellcheck disable=SC2086
  python3 "$here/fake_terminal.py" $1 --type '0.3:5\r' --type '1.5:q' --out "$work/out" -- \
    "$rings" --screen terminal --speed max $2 >"$work/result"
}
status() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["status"])' "$work/result"; }
given_back() { tail -c 200 "$work/out" | grep -aqF "$(printf '\033[?7h\033[?25h')"; }

# name | fake terminal | rings
while IFS='|' read -r name fake options; do
  [ -z "$name" ] && continue
  run "$fake" "$options"
  [ "$(status)" = 0 ] || fail "$name: status $(status)"
  given_back || fail "$name: the terminal not given back"
  # The sixel picture follows the drawing: patches after the first picture.
  case "$options" in *sixel*)
    [ "$(grep -ao "$(printf '\033P0;1;0q')" "$work/out" | wc -l)" -ge 2 ] ||
      fail "$name: the sixel picture does not follow the drawing" ;;
  esac
done <<'ROWS'
cells of 2,000,000,000 pixels|--da1 \x1b[?62;4c --cell \x1b[6;2000000000;2000000000t|--graphics sixel
cells of 30,000,000 pixels|--da1 \x1b[?62;4c --cell \x1b[6;30000000;30000000t|--graphics sixel
negative cells|--da1 \x1b[?62;4c --cell \x1b[6;-16;-8t|--graphics sixel
zero cells|--da1 \x1b[?62;4c --cell \x1b[6;0;0t|--graphics sixel
a sixel area of INT_MAX|--da1 \x1b[?62;4c --sixel-area \x1b[?2;0;2147483647;2147483647S|--graphics sixel
sixel in a 0 x 0 pane|--size 0x0 --da1 \x1b[?62;4c|--graphics sixel
sixel in a 65535 x 65535 pane|--size 65535x65535 --da1 \x1b[?62;4c|--graphics sixel
kitty in a 65535 x 65535 pane of huge cells|--size 65535x65535 --kitty --cell \x1b[6;2000000000;2000000000t|--graphics kitty
kitty in a 0 x 0 pane|--size 0x0 --kitty|--graphics kitty
character art in a 65535 x 65535 pane|--size 65535x65535|--graphics blocks
character art in a 1000 x 1000 pane|--size 1000x1000|--graphics blocks
character art in a 0 x 0 pane|--size 0x0|--graphics blocks
ROWS

# Kitty in a window of 1000 x 760 pixels (cells of 10 x 20): 1:1, from cell (8, 19), no stretching.
run "--size 100x38 --kitty --cell \x1b[6;20;10t" ""
grep -aqF "$(printf '\033[8;19H\033_Ga=T,f=100,q=2,C=1,i=1,m=')" "$work/out" ||
  fail "kitty picture not at 1:1 and centred in 1000 x 760"

# COLORTERM=truecolor: the text stage's 07h cells and the final clear in the default colours.
COLORTERM=truecolor python3 "$here/fake_terminal.py" --type '0.3:abc\003' --type '1:q' \
  --out "$work/out" -- "$rings" --screen terminal >"$work/result"
[ "$(status)" = 0 ] || fail "truecolor: status $(status)"
grep -aqF "How big" "$work/out" || fail "truecolor: no prompt"
if grep -aqF '38;2;170;170;170;48;2;0;0;0' "$work/out"; then
  fail "truecolor: 07h sent as grey on black"
fi

# tmux 3.3 inside a terminal with sixel (and kitty graphics, or not), passthrough on: tmux does
# not draw sixel itself, so the picture goes by kitty passthrough, or as character art.
if command -v tmux >/dev/null 2>&1; then
  printf 'set -g allow-passthrough on\n' >"$work/tmux.conf"
  while IFS='|' read -r name fake want refuse; do
    [ -z "$name" ] && continue
    # shellcheck disable=SC2086
    python3 "$here/fake_terminal.py" $fake --timeout 20 --type '1:5\r' --type '4:q' \
      --out "$work/out" -- tmux -L "rings_hostile_$$" -f "$work/tmux.conf" new-session \
      "'$rings' --screen terminal --speed max; echo \$? >'$work/status'" >"$work/result"
    tmux -L "rings_hostile_$$" kill-server 2>/dev/null
    [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "$name: status $(cat "$work/status" 2>/dev/null)"
    grep -aq "$want" "$work/out" || fail "$name: no $want"
    if grep -aqF "$(printf '\033P0;1;0q')" "$work/out"; then fail "$name: sixel sent through tmux"; fi
    [ -n "$refuse" ] && grep -aqF "$refuse" "$work/out" && fail "$name: $refuse"
  done <<'ROWS'
tmux in a sixel terminal|--da1 \x1b[?62;4c|[▀▄▌▐▖▗▘▝]|
tmux in a sixel and kitty terminal|--da1 \x1b[?62;4c --kitty|_Ga=T|
ROWS
fi

finish "the terminal screen holds against hostile terminals"
