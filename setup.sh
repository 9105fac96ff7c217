#!/bin/sh
# Installs, through apt-get, every Debian package that building the program, running it and running its
# tests need, and generates the Italian locale the tests use to prove that numbers never depend on the
# process locale. Quiet and quick when everything is already there.
set -e

PACKAGES="
  g++ cmake ninja-build pkg-config sqlite3 libsqlite3-dev
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n
  libdeflate-dev libharfbuzz-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core icc-profiles-free
  qpdf poppler-utils
  dpkg-dev desktop-file-utils shared-mime-info libxml2-utils groff-base
  xvfb xauth
  locales
"

# Root installs directly; anyone else through sudo. Without either, say what to run instead of letting
# apt-get fail with a permission error.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO="sudo"
    else
        SUDO="manca"
    fi
fi
richiedi_root() {
    if [ "$SUDO" = "manca" ]; then
        echo "setup.sh: servono i permessi di amministratore e sudo non è installato." >&2
        echo "Esegui come root:  $1" >&2
        echo "poi ripeti il comando." >&2
        exit 1
    fi
}

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Installazione dei pacchetti mancanti:$missing"
    richiedi_root "apt-get update && apt-get install -y --no-install-recommends$missing"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q >/dev/null
    $SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
    echo "Generazione della localizzazione it_IT.UTF-8"
    richiedi_root "sed -i 's/^# *it_IT.UTF-8 UTF-8/it_IT.UTF-8 UTF-8/' /etc/locale.gen && locale-gen"
    if grep -q '^# *it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        $SUDO sed -i 's/^# *it_IT.UTF-8 UTF-8/it_IT.UTF-8 UTF-8/' /etc/locale.gen
    elif ! grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'it_IT.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen >/dev/null
fi
