#!/bin/sh
# The terminal screen against a fake terminal (fake_terminal.py on a pty): hostile probe replies
# and pane sizes end the run normally with the terminal given back and the picture following the
# drawing; kitty and sixel pictures at a whole scale, centred; a forced graphics way the terminal
# cannot show refused before the run, and a dumb terminal neither drawn on nor asked anything;
# 07h in the terminal's own colours with COLORTERM=truecolor; character art in the colours each
# terminal has (24-bit, 256, 16: the Linux console, GNU screen, which drops 24-bit colour); inside
# tmux with passthrough on, sixel only when tmux draws it. Exit 77 (skipped) when python3 is
# missing.
# The runs are independent: they go side by side, as many at once as there are processors, and
# their results are checked once all have ended. Each key is typed once the output shows what it
# answers: the prompt, or the first picture.
set -u
rings=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
. "$here/../../tests/e2e/lib.sh"
needs python3
# The fake terminal is an xterm, whatever the suite was started in (CI may say TERM=dumb).
TERM=xterm-256color
export TERM
work=$(mktemp -d)
# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
  for id in tmux1 tmux2; do tmux -L "rings_hostile_$$_$id" kill-server 2>/dev/null; done
  for id in ${screens:-}; do screen -S "$id" -X quit >/dev/null 2>&1; done
  rm -rf "$work"
}
trap cleanup EXIT

# Job slots: a token each in a FIFO; a run takes one to start and gives it back when it ends.
mkfifo "$work/slots"
exec 3<>"$work/slots"
slots=$(nproc 2>/dev/null || echo 2)
while [ "$slots" -gt 0 ]; do
  echo >&3
  slots=$((slots - 1))
done

# Starts the fake terminal in the background, once a slot is free, as run `$1` with its options
# and command `$2...`: the bytes it got in $work/$1.out, its JSON in $work/$1.json. Each run
# gives up after a minute (the fake kills its command); `runs` holds their process ids.
runs=""
fake() {
  id=$1
  shift
  read -r _ <&3
  {
    python3 "$here/fake_terminal.py" --timeout 60 --out "$work/$id.out" "$@" >"$work/$id.json"
    echo >&3
  } &
  runs="$runs $!"
}
# Run `$1` with the fake's options `$3` and rings's `$4`: answer 5 at the prompt, then a key ends
# the drawing once the output shows `$2` (a regular expression).
drawing() {
  # shellcheck disable=SC2086 # the options are words
  fake "$1" $3 --type 'How big' '5\r' --type "$2" q -- "$rings" --screen terminal --speed max $4
}
# The fake's JSON (one line) of run `$1`: its exit status, and what it waited for when it gave up.
status() { sed -n 's/^{"status": \([-0-9]*\),.*/\1/p' "$work/$1.json"; }
waited() { sed -n 's/.*"waiting_for": \(.*\)}$/\1/p' "$work/$1.json"; }
# Whether run `$1` ended with status 0; else a failure for `$2` that says what the fake waited for.
ended_well() {
  [ "$(status "$1")" = 0 ] && return 0
  fail "$2: status $(status "$1"), the fake terminal waiting for $(waited "$1")"
  return 1
}
# Whether rings, run inside a multiplexer in run `$1`, wrote the status 0 to $work/$1.status;
# else a failure for `$2`, as ended_well's.
exited_well() {
  code=$(cat "$work/$1.status" 2>/dev/null)
  [ "$code" = 0 ] || fail "$2: status $code, the fake terminal waiting for $(waited "$1")"
}
given_back() { tail -c 200 "$work/$1.out" | grep -aqF "$(printf '\033[?7h\033[?25h')"; }
# What the key that ends the drawing waits for with the graphics `$1`: the first picture; with
# sixel the first patch after it too, as the picture follows the drawing.
picture_shown() {
  case "$1" in
    *sixel*) printf '%s' '\x1bP.*?\x1bP' ;;
    *blocks*) printf '%s' '\x1b\[(38;[25];|22;3[0-7]|9[0-7])' ;;
    *) printf '%s' '\x1b_G' ;;
  esac
}

# name | fake terminal | rings
panes='cells of 2,000,000,000 pixels|--da1 \x1b[?62;4c --cell \x1b[6;2000000000;2000000000t|--graphics sixel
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
character art in a 0 x 0 pane|--size 0x0|--graphics blocks'
n=0
while IFS='|' read -r name fake options; do
  n=$((n + 1))
  drawing "pane$n" "$(picture_shown "$options")" "$fake" "$options"
done <<ROWS
$panes
ROWS

# Kitty in a window of 1000 x 760 pixels (cells of 10 x 20): 1:1, from cell (8, 19), no stretching.
drawing kitty '\x1b_G' "--size 100x38 --kitty --cell \x1b[6;20;10t" ""

# Kitty graphics without the pictures module (a copy of the binary alone in a folder): the text
# stage as ever, then at the first picture the terminal given back and one line naming the
# module, status 1.
mkdir -p "$work/alone/bin"
cp "$rings" "$work/alone/bin/rings"
fake alone --size 100x38 --kitty --cell '\x1b[6;20;10t' --type 'How big' '5\r' -- \
  "$work/alone/bin/rings" --screen terminal --speed max

# Sixel in a window of 1600 x 1120 pixels (cells of 8 x 16): 2:1, centred from cell (20, 5).
drawing sixel '\x1bP.*?\x1bP' "--size 200x70 --da1 \x1b[?62;4c --cell \x1b[6;16;8t" "--graphics sixel"

# A forced way the terminal cannot show, and a dumb terminal: refused before the run with one line
# (status 2), the terminal given back first; nothing asked of the dumb one.
# name | fake terminal | rings | the line
refusals='no sixel|--da1 \x1b[?62;c|--graphics sixel|rings: --graphics sixel: the terminal does not list sixel in its device attributes; use --graphics blocks or auto
no kitty graphics|--da1 \x1b[?62;4c|--graphics kitty|rings: --graphics kitty: the terminal did not answer the kitty graphics query; use --graphics sixel, blocks or auto
no answer|--mute|--graphics sixel|rings: --graphics sixel: the terminal answered none of the queries within a second; use --graphics blocks or auto
dumb|--da1 \x1b[?62;4c|--screen terminal|rings: --screen terminal: the terminal is dumb (TERM=dumb): use --screen window or none
dumb, auto, no display|--da1 \x1b[?62;4c||rings: the terminal is dumb (TERM=dumb) and no window opens: nothing here can show the run; try --screen none with --keys, or the answer on standard input'
n=0
while IFS='|' read -r name fake options line; do
  n=$((n + 1))
  term=xterm
  case "$name" in dumb*) term=dumb ;; esac
  # shellcheck disable=SC2086 # the options are words
  fake "refusal$n" $fake -- env -u DISPLAY -u WAYLAND_DISPLAY TERM=$term "$rings" $options
done <<ROWS
$refusals
ROWS

# COLORTERM=truecolor: the text stage's 07h cells and the final clear in the default colours.
# The key prompt after *Break* empties the keyboard before it waits, so its key goes again each
# time the run has read it.
fake truecolor --type 'How big' 'abc\003' --press system q -- \
  env COLORTERM=truecolor "$rings" --screen terminal

# Character art in the colours the terminal has, as its environment says: 24-bit colour only
# where COLORTERM says so, else xterm's 256 colours, else (the Linux console) the 16 ANSI colours.
# Each run ends once figures are drawn: a quadrant glyph in the output.
esc=$(printf '\033')
quadrant='\xe2\x96[\x80-\x9f]'
# name | environment | in the art (grep -E) | never (grep -E)
depths="24-bit colour|COLORTERM=truecolor TERM=xterm-256color|${esc}\\[38;2;[0-9]+;[0-9]+;[0-9]+|[34]8;5;
256 colours|TERM=xterm-256color|${esc}\\[38;5;[0-9]+|[34]8;2;
256 colours, TERM without colours|TERM=xterm|${esc}\\[38;5;[0-9]+|[34]8;2;
the Linux console|TERM=linux|${esc}\\[(22;)?[39][0-7]|[34]8;[25];"
n=0
while IFS='|' read -r name environment want refuse; do
  n=$((n + 1))
  # shellcheck disable=SC2086 # the environment is words
  fake "depth$n" --type 'How big' '5\r' --type "$quadrant" q -- \
    env -u COLORTERM $environment "$rings" --screen terminal --graphics blocks --speed max
done <<ROWS
$depths
ROWS

# GNU screen 4 drops 24-bit colour, even when COLORTERM from the terminal outside says it: inside
# it, character art is 256 colours where screen's TERM names them (screen.xterm-256color, from a
# terminal of 256 colours), else 16. screen's log of its window holds what rings wrote.
# name | environment of screen | in the art (grep -E) | never (grep -E)
screen_rows="GNU screen in a terminal of 256 colours|COLORTERM=truecolor TERM=xterm-256color|${esc}\\[38;5;[0-9]+|[34]8;2;
GNU screen in a terminal of 8 colours|TERM=xterm|${esc}\\[(22;)?[39][0-7]|[34]8;[25];"
screens=""
if command -v screen >/dev/null 2>&1; then
  n=0
  while IFS='|' read -r name environment want refuse; do
    n=$((n + 1))
    screens="$screens rings_hostile_$$_screen$n"
    # shellcheck disable=SC2086 # the environment is words
    fake "screen$n" --type 'How big' '5\r' --type "$quadrant" q -- \
      env -u COLORTERM $environment screen -S "rings_hostile_$$_screen$n" -c /dev/null \
      -L -Logfile "$work/screen$n.log" \
      sh -c "'$rings' --screen terminal --graphics blocks --speed max; echo \$? >'$work/screen$n.status'"
  done <<ROWS
$screen_rows
ROWS
fi

# The tmux rows start once the flat-out runs above have ended, whose load would starve tmux's
# relay of the outer terminal's replies.
for run in $runs; do wait "$run"; done
# tmux 3.3 inside a terminal with sixel (and kitty graphics, or not), passthrough on: tmux does
# not draw sixel itself, so the picture goes by kitty passthrough, or as character art.
# name | fake terminal | the first picture (bytes) | in the picture (grep) | never
tmux_rows='tmux in a sixel terminal|--da1 \x1b[?62;4c|\xe2\x96[\x80-\x9f]|[▀▄▌▐▖▗▘▝]|
tmux in a sixel and kitty terminal|--da1 \x1b[?62;4c --kitty|_Ga=T|_Ga=T|'
if command -v tmux >/dev/null 2>&1; then
  printf 'set -g allow-passthrough on\n' >"$work/tmux.conf"
  n=0
  while IFS='|' read -r name fake first want refuse; do
    n=$((n + 1))
    # shellcheck disable=SC2086 # the options are words
    # rings is started from the pane's shell once its prompt shows, as a user does: the client
    # is attached by then, so passthrough has somewhere to go.
    fake "tmux$n" $fake --type 'rings> ' \
      "'$rings' --screen terminal --speed max; echo \$? >'$work/tmux$n.status'; exit\r" \
      --type 'How big' '5\r' --type "$first" q -- \
      tmux -L "rings_hostile_$$_tmux$n" -f "$work/tmux.conf" new-session "PS1='rings> ' sh"
  done <<ROWS
$tmux_rows
ROWS
fi
for run in $runs; do wait "$run"; done

n=0
while IFS='|' read -r name fake options; do
  n=$((n + 1))
  ended_well "pane$n" "$name"
  given_back "pane$n" || fail "$name: the terminal not given back"
  # The sixel picture follows the drawing: patches after the first picture.
  case "$options" in *sixel*)
    [ "$(LC_ALL=C grep -ao "$(printf '\033P0;1;0q')" "$work/pane$n.out" | wc -l)" -ge 2 ] ||
      fail "$name: the sixel picture does not follow the drawing" ;;
  esac
done <<ROWS
$panes
ROWS

n=0
while IFS='|' read -r name fake options line; do
  n=$((n + 1))
  [ "$(status "refusal$n")" = 2 ] || fail "$name: status $(status "refusal$n"), not 2"
  out="$work/refusal$n.out"
  [ "$(grep -ao 'rings: ' "$out" | wc -l)" = 1 ] || fail "$name: not one line of ours"
  tr -d '\r' <"$out" | grep -aqF "$line" || fail "$name: not '$line' in: $(cat -v "$out")"
  case "$name" in
    dumb*) ! grep -aq "$(printf '\033')" "$out" || fail "$name: escape sequences sent: $(cat -v "$out")" ;;
    *) tr -d '\r' <"$out" | grep -aqF "$(printf '\033[?7h\033[?25h')$line" ||
      fail "$name: the terminal not given back before the line" ;;
  esac
done <<ROWS
$refusals
ROWS

ended_well sixel "sixel at 2:1"
grep -aqF "$(printf '\033[6;21H\033P0;1;0q"1;1;1280;960')" "$work/sixel.out" ||
  fail "sixel picture not at 2:1 and centred in 1600 x 1120"

ended_well kitty "kitty at 1:1"
grep -aqF "$(printf '\033[8;19H\033_Ga=T,f=100,q=2,C=1,i=1,m=')" "$work/kitty.out" ||
  fail "kitty picture not at 1:1 and centred in 1000 x 760"

[ "$(status alone)" = 1 ] || fail "kitty without the pictures module: status $(status alone)"
tr -d '\r' <"$work/alone.out" | grep -aqF "$(printf '\033[?7h\033[?25h')rings: cannot show kitty graphics: $work/alone/bin/../lib/rings/pictures.so: " ||
  fail "kitty without the pictures module: not the terminal given back, then the line: $(tail -c 300 "$work/alone.out" | cat -v)"

ended_well truecolor truecolor
grep -aqF "How big" "$work/truecolor.out" || fail "truecolor: no prompt"
if grep -aqF '38;2;170;170;170;48;2;0;0;0' "$work/truecolor.out"; then
  fail "truecolor: 07h sent as grey on black"
fi

# `$1` (a file) holds character art in the form `$2` and nothing of the form `$3` (grep -E), for
# the check named `$4`.
in_colours() {
  LC_ALL=C grep -aqE "$2" "$1" || fail "$4: no $2 in the art"
  if LC_ALL=C grep -aqE "$3" "$1"; then fail "$4: $3 in the art"; fi
}
n=0
while IFS='|' read -r name environment want refuse; do
  n=$((n + 1))
  ended_well "depth$n" "$name"
  in_colours "$work/depth$n.out" "$want" "$refuse" "$name"
done <<ROWS
$depths
ROWS
if command -v screen >/dev/null 2>&1; then
  n=0
  while IFS='|' read -r name environment want refuse; do
    n=$((n + 1))
    exited_well "screen$n" "$name"
    in_colours "$work/screen$n.log" "$want" "$refuse" "$name"
  done <<ROWS
$screen_rows
ROWS
fi

if command -v tmux >/dev/null 2>&1; then
  n=0
  while IFS='|' read -r name fake first want refuse; do
    n=$((n + 1))
    exited_well "tmux$n" "$name"
    grep -aq "$want" "$work/tmux$n.out" || fail "$name: no $want"
    if grep -aqF "$(printf '\033P0;1;0q')" "$work/tmux$n.out"; then fail "$name: sixel sent through tmux"; fi
    [ -n "$refuse" ] && grep -aqF "$refuse" "$work/tmux$n.out" && fail "$name: $refuse"
  done <<ROWS
$tmux_rows
ROWS
fi

finish "the terminal screen holds against hostile terminals"
