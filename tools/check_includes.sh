#!/usr/bin/env bash
# Include lint: host headers (SDL, termios, chafa) and front-end headers stay in frontends/ (app/
# may include front ends: it picks one; bench/ may include SDL: SDL2_gfx is a speed peer there,
# and front-end headers: it measures the terminal's encoders), numeric/ includes nothing of ours outside numeric/, and
# platform/ includes nothing of the runtime, console, graphics or program.
# Usage: check_includes.sh [REPO_ROOT]; prints each offending line and exits 1 if there is any.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
ours='(numeric|platform|runtime|console|graphics|program|frontends|app|tools|test_support|bench|fuzz)/'
bad=0

report() {  # RULE HITS: prints each hit (grep -n lines) with the rule broken
  [[ -z "$2" ]] && return
  sed "s|\$|: $1|" <<<"$2"
  bad=1
}

sources() {  # FOLDER...: the C++ sources under them, build trees left out
  find "$@" \( -name 'build*' -o -name .git \) -prune -o \
    \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' \) -type f -print 2>/dev/null
}

mapfile -t outside < <(sources . | grep -v -e '^\./frontends/' -e '^\./bench/')
mapfile -t not_app < <(sources . | grep -v -e '^\./frontends/' -e '^\./app/' -e '^\./bench/')
mapfile -t numeric < <(sources numeric)
mapfile -t platform < <(sources platform)
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

if ((${#outside[@]})); then
  report "host header outside frontends/" \
    "$(grep -HnE "${include}<(SDL|termios\.h|chafa)" "${outside[@]}")"
fi
if ((${#not_app[@]})); then
  report "front-end header outside frontends/ and app/" \
    "$(grep -HnE "${include}\"frontends/" "${not_app[@]}")"
fi
if ((${#numeric[@]})); then
  report "numeric/ includes another folder of ours" \
    "$(grep -HnE "${include}\"${ours}" "${numeric[@]}" | grep -vE ':[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"numeric/')"
fi
if ((${#platform[@]})); then
  report "platform/ includes a layer above it" \
    "$(grep -HnE "${include}\"(runtime|console|graphics|program)/" "${platform[@]}")"
fi
exit "$bad"
