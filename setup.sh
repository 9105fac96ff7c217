#!/bin/sh
# Installs, through apt-get, every Debian package that building the program, running it and
# running its tests need. Quiet and quick when everything is already there.
set -e

PACKAGES="
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  qpdf poppler-utils
  xvfb xauth
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installazione dei pacchetti mancanti:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null
$SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null
