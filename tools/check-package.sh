#!/bin/sh
# Builds the Debian package from a build tree with cpack and checks it: the binary, its modules
# (the pictures, the window, character art), the manual page and the desktop entry in their
# places, a Depends line naming the libraries rings and its modules link, and the build tree's binary and the
# package's hardened as Debian's flags harden them (hardening-check; all but control-flow
# protection, which Debian's own start files lack).
# Usage: tools/check-package.sh [BUILD_DIR (default build)]
set -eu
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/rings_*.deb)
status=0
depends=$(dpkg-deb -f "$deb" Depends)
for library in libpng libgif libsdl2 libchafa; do
  case "$depends" in
    *"$library"*) ;;
    *) echo "check-package: Depends lacks $library: $depends" >&2; status=1 ;;
  esac
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/rings ./usr/lib/rings/pictures.so ./usr/lib/rings/window.so \
  ./usr/lib/rings/character-art.so \
  ./usr/share/man/man1/rings.1 ./usr/share/applications/rings.desktop; do
  case "$contents" in
    *" $file"*) ;;
    *) echo "check-package: the package lacks $file" >&2; status=1 ;;
  esac
done
dpkg-deb -x "$deb" "$work/unpacked"
for binary in "$build/app/rings" "$work/unpacked/usr/bin/rings"; do
  hardening-check --quiet --nocfprotection "$binary" >&2 || {
    echo "check-package: $binary is not hardened" >&2
    status=1
  }
done
[ $status = 0 ] && echo "check-package: $(basename "$deb"), Depends: $depends, hardened"
exit $status
