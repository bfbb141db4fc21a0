#!/bin/sh
# Installs the Debian packages selfdoc needs: `setup.sh` those of building and
# installing it (scripts/build-packages.txt), `setup.sh test` those of the
# tests and benchmarks too (scripts/test-packages.txt), and then the browser
# tests' tooling from npm, as pinned in tests/web/package-lock.json. As root
# it runs apt-get itself; otherwise it prints the one line to run.
set -e
cd "$(dirname "$0")/.."
what=${1:-build}
case "$what" in
  build) lists="scripts/build-packages.txt" ;;
  test) lists="scripts/build-packages.txt scripts/test-packages.txt" ;;
  *) echo "usage: scripts/setup.sh [build|test]" >&2; exit 2 ;;
esac
packages=$(cat $lists | sed 's/#.*//' | tr -s ' \n' ' ')
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
# For the tests: npm ci when tests/web/node_modules is missing or older than the lock file.
install_test_tooling() {
  [ "$what" = test ] || return 0
  stamp=tests/web/node_modules/.package-lock.json
  if [ ! -f "$stamp" ] || [ tests/web/package-lock.json -nt "$stamp" ]; then
    if ! command -v npm >/dev/null 2>&1; then
      if [ "$(id -u)" != 0 ]; then
        echo "The browser tests need npm, and skip without it. Run:"
        echo "  sudo apt-get install npm"
        return 0
      fi
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
    fi
    echo "Installing the browser tests' tooling (npm ci in tests/web)"
    # Only the browser tests need it: without it (no network, say) they skip
    # and say so, and everything else still builds and runs.
    (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund) ||
      echo "setup: npm ci failed; the browser tests will be skipped"
  fi
}
if [ -z "$missing" ]; then
  install_test_tooling
  exit 0
fi
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  apt-get install -y -q --no-install-recommends $missing
  install_test_tooling
else
  echo "selfdoc needs these Debian packages. Run:"
  echo "  sudo apt-get install$missing"
  exit 1
fi
