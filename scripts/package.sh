#!/usr/bin/env bash
# Builds the Debian package of the suite (VelmorQvn, VMAdmin, VMSoftwareUpdt,
# their reference files, desktop entry and icon) and prints its path.
# BUILD_DIR (default: build-package), BUILD_TYPE (default: Release) and JOBS
# (default: all cores) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-package}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
JOBS="${JOBS:-$(nproc)}"

scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$BUILD_DIR" -j "$JOBS"
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/velmorqvn_*.deb
