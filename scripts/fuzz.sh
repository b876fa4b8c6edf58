#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each over its seeds for a while.
#
#     scripts/fuzz.sh [seconds per target, default 20] [target...]
#
# Installs what it needs with apt-get (clang, libFuzzer's runtime, and the
# project's own packages through install-deps.sh).  FUZZ_BUILD_DIR (default
# build-fuzz) is the build folder, FUZZ_JOBS (default: the number of cores,
# at most 7) the fuzzers run at once, FUZZ_BUILD_JOBS (default: the number of
# cores) the compilers.  The inputs a fuzzer finds stay in
# FUZZ_BUILD_DIR/corpus/<target>/ for the next run; a crash, a hang, a leak
# or a sanitizer report leaves its input in FUZZ_BUILD_DIR/artifacts/ and
# makes the script fail.  The last lines say, per target, the runs, the
# coverage and the time.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-20}"
shift || true
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
CORES="$(nproc)"
JOBS="${FUZZ_JOBS:-$((CORES < 7 ? CORES : 7))}"
BUILD_JOBS="${FUZZ_BUILD_JOBS:-$CORES}"
ALL_TARGETS=(access_reader data_packet ini_file filter_expression rtf_reader soap_response zip_reader)
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then TARGETS=("${ALL_TARGETS[@]}"); fi

scripts/install-deps.sh
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${FUZZ_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "fuzz: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

SANITIZERS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$SANITIZERS -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="$SANITIZERS -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZERS" >/dev/null
cmake --build "$BUILD_DIR" -j "$BUILD_JOBS" --target vm_fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$BUILD_DIR/artifacts" "$BUILD_DIR/logs"

run_target() {
  local target="$1"
  local corpus="$BUILD_DIR/corpus/$target"
  local seeds=()
  local options=()
  mkdir -p "$corpus"
  if [ -d "fuzz/seeds/$target" ]; then seeds+=("fuzz/seeds/$target"); fi
  if [ "$target" = access_reader ]; then
    # The genuine Access files of the shared test data, when they are there
    # (beside the project's folder, or beside the folder of its work trees).
    for shared in ../shared/testdata/access ../../shared/testdata/access; do
      if [ -d "$shared" ]; then seeds+=("$shared"); break; fi
    done
    options+=(-max_len=3200000)
  fi
  "$BUILD_DIR/fuzz/${target}_fuzzer" "$corpus" "${seeds[@]}" "${options[@]}" \
    -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/artifacts/$target-" >"$BUILD_DIR/logs/$target.log" 2>&1
}

pids=()
names=()
for target in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 1; done
  run_target "$target" &
  pids+=($!)
  names+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  target="${names[$i]}"
  log="$BUILD_DIR/logs/$target.log"
  if wait "${pids[$i]}"; then
    result=ok
  else
    result=FAILED
    failed=1
    echo "---- $target: the end of $log"
    tail -n 60 "$log"
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  took="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  coverage="$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*/[0-9a-zA-Z]*' "$log" | tail -1)"
  printf 'fuzz: %-18s %-6s %ss, %s runs (%s/s), %s\n' "$target" "$result" "${took:-?}" \
    "${runs:-?}" "${speed:-?}" "${coverage:-no coverage line}"
done
exit $failed
