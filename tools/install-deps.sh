#!/bin/sh
# Installs the Debian packages the build and the tests need, and only those that are missing.
# Runs as root, or through sudo otherwise. Safe to run again: nothing happens when all are present.
set -eu

# One package per line; adding a dependency is adding a line.
PACKAGES="
cmake
g++
make
ccache
pkg-config
libgtest-dev
libbenchmark-dev
libsdl2-dev
libx11-dev
libwayland-dev
libsdl2-gfx-dev
libcli11-dev
libpng-dev
libgif-dev
zlib1g-dev
console-data
python3
clang
clang-tidy
clang-format
shellcheck
libclang-rt-dev
libchafa-dev
libglib2.0-dev
tmux
screen
xvfb
xterm
xdotool
jwm
bsdutils
time
x11-apps
x11-utils
imagemagick
valgrind
dpkg-dev
devscripts
emscripten
node-terser
nodejs
chromium
firefox-esr
git
"

missing=""
for package in $PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *" ok installed") ;;
    *) missing="$missing $package" ;;
  esac
done
# Debian's nodejs comes without npm; other builds of the nodejs package bring their own.
command -v npm >/dev/null 2>&1 || missing="$missing npm"

if [ -z "$missing" ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: missing packages:$missing" >&2
  echo "install-deps: need root or sudo to install them; run this script as root" >&2
  exit 1
fi

echo "install-deps: installing$missing"
# sudo drops the environment, so DEBIAN_FRONTEND goes through env; $missing splits into words on purpose.
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
