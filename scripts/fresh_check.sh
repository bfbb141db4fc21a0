#!/bin/sh
# Proves the package lists whole, as a new user meets them: a minimal Debian
# bookworm root, made by mmdebstrap from this machine's apt sources, holding
# only scripts/build-packages.txt, builds the committed tree with `make` and
# shows a document with the program it built; a second root with
# scripts/test-packages.txt too configures the tree with the tests on.
# Nothing is kept between runs (no root, no package cache), so a package
# missing from a list fails here.
#   scripts/fresh_check.sh [COMMIT]     default HEAD; as root, with mmdebstrap
# Environment: FRESH_SOURCES, the apt sources files (default: this machine's);
# FRESH_LOGS, a folder to keep the roots' logs in (default: thrown away).
set -eu
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ] || ! command -v mmdebstrap >/dev/null; then
  echo "fresh_check: needs root and mmdebstrap (scripts/setup.sh test installs it)" >&2
  exit 2
fi
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
repo=$PWD

if [ -z "${FRESH_SOURCES:-}" ]; then
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -s "$f" ]; then FRESH_SOURCES="${FRESH_SOURCES:-} $f"; fi
  done
fi
# The packages of the lists, comma-separated, for --include.
packages() {
  sed 's/#.*//' "$@" | tr -s ' \n' '\n\n' | grep . | paste -sd, -
}
if [ -n "${FRESH_LOGS:-}" ]; then
  logs=$FRESH_LOGS
  mkdir -p "$logs"
else
  logs=$(mktemp -d /tmp/selfdoc-fresh.XXXXXX)
  trap 'rm -rf "$logs"' EXIT INT TERM
fi

# root NAME LISTS COMMANDS: a root holding the packages of LISTS, the commit in
# /src, COMMANDS run in it by sh; the root is thrown away after.
root() {
  name=$1 lists=$2 commands=$3
  # shellcheck disable=SC2086
  if ! mmdebstrap --quiet --variant=apt --include="$(packages $lists)" \
      --customize-hook="git clone --quiet '$repo' \"\$1/src\"" \
      --customize-hook="git -C \"\$1/src\" -c advice.detachedHead=false checkout --quiet $commit" \
      --customize-hook="chroot \"\$1\" sh -euxc '$commands'" \
      bookworm /dev/null $FRESH_SOURCES >"$logs/$name.log" 2>&1; then
    echo "fresh_check: $name FAILED; the end of its log:" >&2
    tail -40 "$logs/$name.log" >&2
    return 1
  fi
  echo "fresh_check: $name passed"
}

start=$(date +%s)
short=$(git rev-parse --short "$commit")
echo "fresh_check: $short in clean bookworm roots (build packages; build and test packages)"
# The README's first command, then the program it built on a Markdown file.
root build scripts/build-packages.txt '
  cd /src
  make
  printf "# Fresh\n\nA *clean* machine built this.\n" > /tmp/fresh.md
  build/app/selfdoc build /tmp/fresh.md -o /tmp/fresh
  build/app/selfdoc run /tmp/fresh > /tmp/screen.json
  grep -q "A clean machine built this." /tmp/screen.json' &
build=$!
root tests "scripts/build-packages.txt scripts/test-packages.txt" '
  cmake -S /src -B /tmp/build -DSELFDOC_TESTS=ON' &
tests=$!
failed=0
wait $build || failed=1
wait $tests || failed=1
echo "fresh_check: $(( $(date +%s) - start )) s"
exit $failed
