#!/bin/sh
# Makes Wine's prefix (WINEPREFIX) whole before the Windows tests use it. Wine
# makes it on its first start, which takes a while on a busy machine; made
# here, no test's wait is spent on it and no test kills a start halfway
# through it. A prefix left half made (no kernel32.dll) is made again.
set -eu
if [ -z "${WINE:-}" ]; then
  echo "wine_prefix: no Wine, nothing to make"
  exit 0
fi
made() { [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; }
if ! made; then
  rm -rf "$WINEPREFIX"
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
fi
if ! made; then
  echo "wine_prefix: Wine made no whole prefix in $WINEPREFIX"
  exit 1
fi
echo "wine_prefix: $WINEPREFIX ready"
