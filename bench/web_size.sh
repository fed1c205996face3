#!/bin/sh
# The size of the web page: every file the page loads from a web server (index.html, page.js,
# rings.js, rings.wasm), plain and gzip -9, and their sum; then rings-wasm.js, which only a page
# opened from a file loads instead of rings.wasm.
# Usage: bench/web_size.sh [SITE_DIR]   (default build-web/site, built by tools/build-web.sh)
set -eu
site=${1:-build-web/site}
total=0
total_gzip=0
line() {
  plain=$(wc -c <"$site/$1")
  packed=$(gzip -9c "$site/$1" | wc -c)
  printf '%-14s %8d bytes %8d gzip -9\n' "$1" "$plain" "$packed"
}
for file in index.html page.js rings.js rings.wasm; do
  line "$file"
  total=$((total + $(wc -c <"$site/$file")))
  total_gzip=$((total_gzip + $(gzip -9c "$site/$file" | wc -c)))
done
printf '%-14s %8d bytes %8d gzip -9\n' "the site" "$total" "$total_gzip"
line rings-wasm.js
