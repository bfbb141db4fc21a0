#!/bin/sh
# `make uninstall`: removes what `make install` put under DESTDIR/PREFIX. The
# list comes from installing the same build into an empty folder, so it holds
# whatever the install does today and nothing else is touched.
#   scripts/uninstall.sh BUILD PREFIX [DESTDIR]
set -e
build=$1 prefix=$2 destdir=${3:-}
stage=$(mktemp -d /tmp/selfdoc-uninstall.XXXXXX)
trap 'rm -rf "$stage"' EXIT INT TERM
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$stage" && find . ! -type d) | sed 's|^\.||' | while IFS= read -r file; do
  if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then
    rm -f "$destdir$file"
    echo "-- Removed: $destdir$file"
  fi
done
