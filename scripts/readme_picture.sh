#!/bin/sh
# Makes doc/page.png, the picture of a page at the top of the README: the
# built-in guide (`selfdoc demo`) as a web page (`selfdoc html`), shown by
# headless Chromium, stripped of the time stamps a PNG may carry.
# Environment: BUILD (default build), CHROMIUM (default chromium).
set -eu
cd "$(dirname "$0")/.."
build=${BUILD:-build}
browser=${CHROMIUM:-chromium}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/app/selfdoc" build app/demo.md --html -o "$work/guide.html"
# Chromium's sandbox refuses to start as root; anyone else keeps it.
sandbox=""
if [ "$(id -u)" = 0 ]; then sandbox=--no-sandbox; fi
"$browser" --headless $sandbox --disable-gpu --disable-background-networking --disable-component-update \
  --disable-sync --no-first-run --user-data-dir="$work/profile" --hide-scrollbars --window-size=1000,700 \
  --virtual-time-budget=5000 --screenshot="$work/page.png" "file://$work/guide.html" 2>/dev/null
convert "$work/page.png" -strip doc/page.png
echo "doc/page.png: $(identify -format '%w x %h' doc/page.png)"
