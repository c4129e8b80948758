#!/usr/bin/env bash
# The read benchmark: builds what it needs (if not built yet), then reads the whole
# configuration over the serial chain (tavrelcore -> Brenlo -> SL_DRV -> a
# pseudo-terminal line at 57,600 baud -> the telephone-system simulator) and from the
# demonstration system in memory, and prints the wall time, the octets on the line
# each way, the line's floor for them, their ratio and the retransmissions.
#   scripts/bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
runs="${1:-1}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DTARGET_ARCH="$TARGET_ARCH" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$BUILD_DIR" --target e2e_bench tavrelcore tavrel_demo_export -- -j"${DEV_JOBS:-$(nproc)}" \
    > "$BUILD_DIR/bench-build.log" 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$BUILD_DIR/bench-build.log" | tail -n 40
  echo "build failed (full log: $BUILD_DIR/bench-build.log)"
  exit 1
fi

source scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
cd "$BUILD_DIR/bin"
# The simulator serves the demonstration data set, written by the exporter.
"$WINE_LOADER" ./tavrel_demo_export.exe demo-data-set.txt
"$WINE_LOADER" ./e2e_bench.exe "$runs"
