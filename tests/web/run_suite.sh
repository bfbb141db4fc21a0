#!/bin/sh
# Runs one browser suite of this folder, or skips (77) and says what is missing.
# Usage: run_suite.sh SUITE.mjs SELFDOC SOURCE_DIR
set -eu
here=$(dirname "$0")
for tool in node "${CHROMIUM:-chromium}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "browser tests skipped: no $tool (scripts/setup.sh installs it)"
    exit 77
  fi
done
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "browser tests skipped: no puppeteer-core in $here/node_modules (scripts/setup.sh runs npm ci)"
  exit 77
fi
exec node "$here/$1" "$2" "$3"
