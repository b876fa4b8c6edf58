#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need.
# Idempotent: packages already installed are skipped, and apt-get update runs
# only when something is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev libqt6sql6-sqlite qt6-pdf-dev
  libsqlite3-dev libqpdf-dev libzip-dev libcrypto++-dev libmuparser-dev mdbtools-dev mdbtools
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  fonts-liberation fonts-dejavu-core tzdata
  # the printer test prints through a CUPS queue into PDF files
  cups printer-driver-cups-pdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
