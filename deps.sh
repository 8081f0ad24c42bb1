#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Sourced by run.sh and test.sh; does nothing when everything is present.
PKGS="build-essential cmake pkg-config qt6-base-dev libqt6printsupport6 libsqlite3-dev libsodium-dev libcups2-dev
      libgtest-dev googletest libbenchmark-dev fonts-wqy-zenhei qt6-translations-l10n python3-xlrd poppler-utils
      cups printer-driver-cups-pdf xvfb"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
fi
