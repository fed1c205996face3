#!/bin/sh
# Builds rings (installing what is missing) and runs it with the given options.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
exec "$root/build/app/rings" "$@"
