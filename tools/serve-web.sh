#!/bin/sh
# Serves the web page built by tools/build-web.sh on 127.0.0.1 and prints its address.
# Usage: tools/serve-web.sh [PORT]   (default 8000)
set -eu
cd "$(dirname "$0")/.."
[ -f build-web/site/index.html ] || tools/build-web.sh
exec node frontends/web/test/serve.mjs build-web/site "${1:-8000}"
