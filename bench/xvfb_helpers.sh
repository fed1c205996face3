# For the benchmark scripts that drive the window: polling, and a private Xvfb. Sourced, with
# OUT naming the script's own scratch folder; XVFB is set for it:
# shellcheck shell=sh disable=SC2034

# Polls every 5 ms, for at most 20 s, until the command succeeds.
wait_until() {
  i=0
  until "$@"; do
    i=$((i + 1))
    [ "$i" -lt 4000 ] || return 1
    sleep 0.005
  done
}

# Starts a private Xvfb (its pid in XVFB) and points DISPLAY at it, with SDL's sound off.
start_xvfb() {
  exec 3>"$OUT/displayfd"
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  exec 3>&-
  wait_until test -s "$OUT/displayfd"
  DISPLAY=":$(head -1 "$OUT/displayfd")"
  export DISPLAY SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY
}
