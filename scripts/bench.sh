#!/usr/bin/env bash
# The read benchmark: builds what it needs (if not built yet), then reads the whole
# configuration over the serial chain (tavrelcore -> Brenlo -> SL_DRV -> a
# pseudo-terminal line at 57,600 baud -> the telephone-system simulator) and from the
# demonstration system in memory, and prints the wall time, the octets on the line
# each way, the line's floor for them, the floor of the window of one frame, their
# ratios and the retransmissions. With --turnaround the simulator and the driver
# note the times of every frame, and tools/e2e/turnaround.py prints where the
# time between one frame and the next went.
#   scripts/bench.sh [RUNS] [--turnaround]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
runs="${1:-1}"
timing=()
if [ "${2:-}" = --turnaround ]; then
  timing=("$BUILD_DIR/turnaround")
  rm -rf "${timing[0]}"
  mkdir -p "${timing[0]}"
fi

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
"$WINE_LOADER" ./e2e_bench.exe "$runs" "${timing[@]}"
if [ ${#timing[@]} -gt 0 ]; then
  python3 "$root/tools/e2e/turnaround.py" "${timing[0]}"
fi
