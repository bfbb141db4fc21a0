#!/bin/sh
# Installs the Debian packages that building and testing selfdoc need. As root
# it runs apt-get itself; otherwise it prints the one line to run.
set -e
cd "$(dirname "$0")/.."
packages=$(cat scripts/packages.txt | sed 's/#.*//' | tr -s ' \n' ' ')
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  apt-get install -y -q --no-install-recommends $missing
else
  echo "selfdoc needs these Debian packages. Run:"
  echo "  sudo apt-get install$missing"
  exit 1
fi
