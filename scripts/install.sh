#!/bin/sh
# `make install` and `make uninstall`:
#   scripts/install.sh install BUILD PREFIX [DESTDIR]
#   scripts/install.sh uninstall BUILD PREFIX [DESTDIR]
# What an install holds comes from installing the same build into an empty
# folder, so uninstall removes whatever the install does today and nothing
# else. Install notes in BUILD/installed-folders the folders it had to make;
# uninstall removes those of them that are empty once its files are gone.
set -e
what=$1 build=$2 prefix=$3 destdir=${4:-}
record=$build/installed-folders
stage=$(mktemp -d /tmp/selfdoc-install.XXXXXX)
trap 'rm -rf "$stage" "$stage.made" "$stage.kept"' EXIT INT TERM
if [ ! -f "$build/cmake_install.cmake" ]; then
  echo "install: nothing built in $build (make builds it)" >&2
  exit 1
fi
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
listing() {  # find's tests: what the install holds, as absolute paths
  (cd "$stage" && find . "$@") | sed 's|^\.||' | grep .
}

case "$what" in
install)
  listing -type d | while IFS= read -r folder; do
    if [ ! -d "$destdir$folder" ]; then echo "$destdir$folder"; fi
  done >"$stage.made"
  DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix"
  cat "$stage.made" >>"$record"
  rm -f "$stage.made"
  ;;
uninstall)
  listing ! -type d | while IFS= read -r file; do
    if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then
      rm -f "$destdir$file"
      echo "-- Removed: $destdir$file"
    fi
  done
  [ -f "$record" ] || exit 0
  # Deepest first, so that a folder emptied by removing the one in it goes too.
  listing -type d | sort -r | while IFS= read -r folder; do
    if grep -qxF "$destdir$folder" "$record" && rmdir "$destdir$folder" 2>/dev/null; then
      echo "-- Removed: $destdir$folder/"
      grep -vxF "$destdir$folder" "$record" >"$stage.kept" || true
      mv "$stage.kept" "$record"
    fi
  done
  ;;
*)
  echo "usage: scripts/install.sh install|uninstall BUILD PREFIX [DESTDIR]" >&2
  exit 2
  ;;
esac
