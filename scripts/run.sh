#!/usr/bin/env bash
# Builds everything (as scripts/build.sh does) and starts VelmorQvn from the
# program folder, beside the reference files the build made there.
# Arguments are passed to the program.  BUILD_DIR (default: build) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"

scripts/build.sh

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<'MSG'
VelmorQvn is a desktop program and this machine has no display.
Run it in a virtual X display instead (Debian package xvfb):
    xvfb-run -a -s "-screen 0 1280x800x24" scripts/run.sh
MSG
  exit 1
fi

exec "$BUILD_DIR/bin/VelmorQvn" "$@"
