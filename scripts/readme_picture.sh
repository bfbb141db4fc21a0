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

"$build/app/selfdoc" build app/demo.txt --format raw -o "$work/guide"
"$build/app/selfdoc" html "$work/guide" -o "$work/guide.html"
# --no-sandbox: Chromium's sandbox refuses to start as root.
"$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,700 \
  --virtual-time-budget=5000 --screenshot="$work/page.png" "file://$work/guide.html" 2>/dev/null
convert "$work/page.png" -strip doc/page.png
echo "doc/page.png: $(identify -format '%w x %h' doc/page.png)"
