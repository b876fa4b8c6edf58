#!/usr/bin/env bash
# Runs the data matrix benchmark, which compares the matrix's statistics with
# numpy and with a plain std::nth_element loop.  Installs numpy (Debian
# package python3-numpy) when it is missing; the benchmark is not part of
# the tests.  BUILD_DIR (default: build) may be set; other arguments go to
# the benchmark (e.g. --benchmark_filter=Statistics).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build}"
# Debian's interpreter, where python3-numpy goes (another python3 may come
# first on the PATH).
export MATRIX_BENCH_PYTHON="${MATRIX_BENCH_PYTHON:-/usr/bin/python3}"

if ! "$MATRIX_BENCH_PYTHON" -c 'import numpy' 2>/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y python3-numpy
  else
    sudo apt-get install -y python3-numpy
  fi
fi
nice cmake --build "$BUILD_DIR" -j3 --target matrix_bench
"$BUILD_DIR/bench/matrix_bench" "$@"
